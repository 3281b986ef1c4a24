/*
 * Sets up a filter's masks and handles the slower parts of its membership upkeep. Changes queued
 * during a loop are replayed when the last iterator unlocks it.
 */
#include "ecs/Filter.h"

#include "ecs/World.h"

namespace ecs {

Filter::Filter(World& world, std::vector<detail::PoolBase*> include, std::vector<detail::PoolBase*> exclude)
    : _world(&world), _worldId(world.Id()), _include(std::move(include)), _exclude(std::move(exclude))
{
    auto word = [this](uint32_t bit) -> MaskWord& {
        for (MaskWord& w : _words)
            if (w.Index == bit >> 6)
                return w;
        return _words.emplace_back(MaskWord{bit >> 6, 0, 0});
    };
    for (auto* pool : _include) {
        _includeIds.push_back(pool->Type);
        // Bit 70 lands in word 1 as bit 6. The reference from word() is used at once, since a
        // later call may reallocate _words.
        word(pool->Bit).Include |= uint64_t(1) << (pool->Bit & 63);
    }
    for (auto* pool : _exclude) {
        _excludeIds.push_back(pool->Type);
        word(pool->Bit).Exclude |= uint64_t(1) << (pool->Bit & 63);
    }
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
    // Doubles from 64, so index 200 gives 256 slots; new ones hold 0, meaning absent.
    size_t cap = _pos.empty() ? 64 : _pos.size();
    while (cap <= index)
        cap *= 2;
    _pos.resize(cap, 0);
}

} // namespace ecs
