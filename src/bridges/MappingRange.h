#pragma once

#include "bridges/MappingRangeEntry.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <cstddef>
#include <vector>

namespace Modules::Utils {

// A piecewise linear mapping: a value goes through the last entry whose Min lies below it.
// Entries are kept ordered by Min (sorted on load and on every edit).
class MappingRange : public engine::ConfigAsset {
public:
    // By Min ascending; entries with equal Min keep their order.
    void Sort();
    void AddEntry(const MappingRangeEntry& entry);
    // Throws std::out_of_range for a bad index.
    void DeleteEntry(size_t index);
    const std::vector<MappingRangeEntry>& GetEntries() const { return _entries; }

    // The last entry whose Min < value, else the first. Throws std::out_of_range when empty.
    const MappingRangeEntry& GetRange(float value) const;
    float GetRangedValue(float value) const { return GetRange(value).GetRangedValue(value); }

    void OnLoaded() override { Sort(); }

    static void Describe(engine::SchemaBuilder<MappingRange>& s);

private:
    std::vector<MappingRangeEntry> _entries;
};

} // namespace Modules::Utils
