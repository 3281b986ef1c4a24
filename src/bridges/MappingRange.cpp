/*
 * Keeps entries ordered by Min, so that GetRange can pick the last one that starts below a value.
 */
#include "bridges/MappingRange.h"

#include <algorithm>
#include <stdexcept>

namespace Modules::Utils {

void MappingRange::Describe(engine::SchemaBuilder<MappingRange>& s) { s.Field("_entries", &MappingRange::_entries); }

void MappingRange::Sort()
{
    // Stable, so entries with equal Min keep their order and the later one wins in GetRange.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const MappingRangeEntry& a, const MappingRangeEntry& b) { return a.Min < b.Min; });
}

void MappingRange::AddEntry(const MappingRangeEntry& entry)
{
    _entries.push_back(entry);
    Sort();
}

void MappingRange::DeleteEntry(size_t index)
{
    if (index >= _entries.size())
        throw std::out_of_range("MappingRange::DeleteEntry: no entry " + std::to_string(index));
    _entries.erase(_entries.begin() + std::ptrdiff_t(index));
    Sort();
}

const MappingRangeEntry& MappingRange::GetRange(float value) const
{
    if (_entries.empty())
        throw std::out_of_range("MappingRange " + Name() + " has no entries");
    // Values at or below every Min get the first entry. With Mins 0, 10 and 20, 15 gives the entry
    // at 10, but 10 itself gives the one at 0.
    const MappingRangeEntry* range = &_entries.front();
    for (const auto& entry : _entries)
        if (entry.Min < value)
            range = &entry;
    return *range;
}

} // namespace Modules::Utils
