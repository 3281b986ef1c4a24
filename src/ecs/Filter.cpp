#include "ecs/Filter.h"

namespace ecs {

Filter::Filter(World& world, std::vector<detail::PoolBase*> include, std::vector<detail::PoolBase*> exclude)
    : _world(&world), _include(std::move(include)), _exclude(std::move(exclude))
{
    for (auto* pool : _include) {
        _includeIds.push_back(pool->Type);
        if (pool->Bit != detail::NoBit)
            _includeMask[pool->Bit >> 6] |= uint64_t(1) << (pool->Bit & 63);
        else
            _unmasked = true;
    }
    for (auto* pool : _exclude) {
        _excludeIds.push_back(pool->Type);
        if (pool->Bit != detail::NoBit)
            _excludeMask[pool->Bit >> 6] |= uint64_t(1) << (pool->Bit & 63);
        else
            _unmasked = true;
    }
}

bool Filter::MatchesUnmasked(uint32_t index) const
{
    for (const detail::PoolBase* pool : _include)
        if (pool->Bit == detail::NoBit && !pool->Has(index))
            return false;
    for (const detail::PoolBase* pool : _exclude)
        if (pool->Bit == detail::NoBit && pool->Has(index))
            return false;
    return true;
}

void Filter::ApplyPending()
{
    // Changes are recorded in the order they happened, each a real transition, so replaying
    // them in order yields the current membership.
    for (const Change& change : _pending) {
        if (change.Enter)
            Append(change.Index, change.Gen);
        else
            RemoveNow(change.Index);
    }
    _pending.clear();
}

void Filter::GrowPositions(uint32_t index)
{
    size_t cap = _pos.empty() ? 64 : _pos.size();
    while (cap <= index)
        cap *= 2;
    _pos.resize(cap, 0);
}

} // namespace ecs
