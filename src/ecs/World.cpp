/*
 * Claims world ids, creates and destroys entities, and keeps cached filters in step with component
 * masks. Each entity slot has one row in _rows: a head word with generation and component count,
 * then the mask words handed to Filter::Matches. Filters are updated around each mask change,
 * leaving before it and entering after it. Reset hooks and new component types can reallocate
 * _rows, so row pointers are fetched again after such calls.
 */
#include "ecs/World.h"

#include "ecs/Diagnostics.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ecs {

void detail::ReportDeadAccess(bool& reported, std::string_view typeName)
{
    WiringFault(reported, "ecs: Get<" + std::string(typeName) + "> in " + RunningSystemName() +
                              " on an entity that no longer exists");
}

namespace {
// Insertion sort: the lists hold a handful of ids.
void SortSmall(TypeId* begin, TypeId* end)
{
    for (TypeId* i = begin; i != end; ++i)
        for (TypeId* j = i; j != begin && *(j - 1) > *j; --j)
            std::swap(*(j - 1), *j);
}
} // namespace

World::World()
{
    // The next id whose entry is free; ids are never reused before they wrap round.
    for (uint32_t tries = 0; tries < MaxLiveWorlds; ++tries) {
        if (++s_lastId == 0)
            ++s_lastId;
        // The mask works as a modulo because MaxLiveWorlds is a power of two: ids 1 and 65 share
        // entry 1, so while world 1 lives, 65 is passed over for 66.
        LiveWorld& entry = s_liveWorlds[s_lastId & (MaxLiveWorlds - 1)];
        if (!entry.Ptr) {
            entry = {s_lastId, this};
            _id = s_lastId;
            return;
        }
    }
    std::fprintf(stderr, "ecs: more than %u worlds alive at once\n", unsigned(MaxLiveWorlds));
    std::abort();
}

World::~World()
{
    for (uint32_t index = 0; index < _count; ++index)
        if (GenOf(index) & 1u)
            DelEntity(Entity{index, GenOf(index), _id});
    _filters.clear();
    _pools.clear();
    // Cleared last, so that World::Find still resolves this world's handles while the reset hooks
    // above run.
    s_liveWorlds[_id & (MaxLiveWorlds - 1)] = LiveWorld{0, nullptr};
}

Entity World::NewSlot()
{
    const uint32_t index = _count++;
    _rows.resize(_rows.size() + _stride, 0);
    // Generation 1, no components. Release makes it 2 and the next reuse 3, so handles to the
    // first entity stop matching.
    Row(index)[0] = 1;
    ++_alive;
    return Entity{index, 1, _id};
}

void World::DelEntity(Entity e)
{
    if (!IsAlive(e))
        return;
    const uint32_t index = e.Index;
    // A reset hook may touch the world, so re-read the row each time and stop if the hook
    // already destroyed the entity.
    while (GenOf(index) == e.Gen && CountOf(Row(index)) != 0) {
        // The count is non-zero, so some mask word is too and the scan stays inside the row. Bit
        // 70 is found as w = 1 plus bit 6.
        const uint64_t* mask = MaskOf(Row(index));
        uint32_t w = 0;
        while (mask[w] == 0)
            ++w;
        detail::PoolBase& pool = *_bitPools[w * 64 + std::countr_zero(mask[w])];
        // Detaching first lowers the count and clears the owner, so the hook sees the component as
        // already gone and the loop advances.
        DetachComponent(pool, index);
        pool.ResetSlot(index);
    }
    // A hook that destroyed the entity has already advanced the generation; releasing again would
    // put the slot on the free list twice.
    if (GenOf(index) == e.Gen)
        Release(index);
}

// Runs after the mask has changed, so a match means the entity belongs to the filter now.
void World::EnterFilters(const std::vector<ecs::Filter*>& filters, uint32_t index, uint32_t gen)
{
    const uint64_t* mask = MaskOf(Row(index));
    for (ecs::Filter* filter : filters)
        if (filter->Matches(mask))
            filter->Enter(index, gen);
}

// Runs before the mask changes, so a match means the entity is still a member. When B is added to
// an entity in a filter of A without B, testing after B's bit is set would find no match and leave
// the entity listed.
void World::LeaveFilters(const std::vector<ecs::Filter*>& filters, uint32_t index)
{
    const uint64_t* mask = MaskOf(Row(index));
    for (ecs::Filter* filter : filters)
        if (filter->Matches(mask))
            filter->Leave(index);
}

void World::AssignBit(detail::PoolBase& pool)
{
    pool.Bit = uint32_t(_bitPools.size());
    _bitPools.push_back(&pool);
    // Bits 0 to 63 fit the initial stride of 2; bit 64 needs two mask words and so a stride of 3.
    const uint32_t words = pool.Bit / 64 + 1;
    if (1 + words <= _stride)
        return;
    // Widen every row by one mask word; existing bits keep their places.
    const uint32_t stride = 1 + words;
    std::vector<uint64_t> rows(size_t(_count) * stride, 0);
    for (uint32_t index = 0; index < _count; ++index)
        std::copy_n(Row(index), _stride, rows.data() + size_t(index) * stride);
    _rows = std::move(rows);
    _stride = stride;
}

Filter& World::FindOrMakeFilter(const FilterBuilder& builder)
{
    std::array<TypeId, FilterBuilder::MaxTypes> include = builder._include;
    std::array<TypeId, FilterBuilder::MaxTypes> exclude = builder._exclude;
    auto* includeEnd = include.begin() + builder._includeCount;
    auto* excludeEnd = exclude.begin() + builder._excludeCount;
    // Gives each set of types one spelling: ids 7, 3, 7 become 3, 7, so order and repeats do not
    // create a second filter.
    SortSmall(include.begin(), includeEnd);
    SortSmall(exclude.begin(), excludeEnd);
    includeEnd = std::unique(include.begin(), includeEnd);
    excludeEnd = std::unique(exclude.begin(), excludeEnd);

    for (auto& filter : _filters)
        if (std::equal(include.begin(), includeEnd, filter->_includeIds.begin(), filter->_includeIds.end())
            && std::equal(exclude.begin(), excludeEnd, filter->_excludeIds.begin(), filter->_excludeIds.end()))
            return *filter;

    std::vector<detail::PoolBase*> includePools;
    std::vector<detail::PoolBase*> excludePools;
    // Inc and Exc obtain their ids through PoolOf, which makes the pool, so these entries exist.
    for (auto* id = include.begin(); id != includeEnd; ++id)
        includePools.push_back(_pools[*id].get());
    for (auto* id = exclude.begin(); id != excludeEnd; ++id)
        excludePools.push_back(_pools[*id].get());

    auto made = std::make_unique<ecs::Filter>(*this, std::move(includePools), std::move(excludePools));
    ecs::Filter& filter = *made;
    _filters.push_back(std::move(made));
    // AddComponent and DetachComponent walk these lists; without this step the filter would miss
    // later changes.
    for (auto* pool : filter._include)
        pool->Including.push_back(&filter);
    for (auto* pool : filter._exclude)
        pool->Excluding.push_back(&filter);

    // Entities that already match join in slot order.
    if (!filter._include.empty()) {
        // A match must hold the first included type, so scanning that one pool is enough.
        detail::PoolBase& scan = *filter._include.front();
        for (uint32_t index = 0; index < scan.SlotSpan(); ++index)
            if (scan.PageExists(index) && scan.Has(index) && filter.Matches(MaskOf(Row(index))))
                filter.Append(index, scan.Owner(index));
    }
    return filter;
}

void FilterBuilder::AddInclude(TypeId id)
{
    // Repeated types count towards the limit, since duplicates are dropped only in
    // FindOrMakeFilter.
    if (_includeCount == MaxTypes) {
        static bool reported = false;
        detail::WiringFault(reported, "ecs: filter in " + RunningSystemName() + " includes more than " +
                                  std::to_string(MaxTypes) + " types; " + std::string(TypeNameOf(id)) + " ignored");
        return;
    }
    _include[_includeCount++] = id;
}

void FilterBuilder::AddExclude(TypeId id)
{
    if (_excludeCount == MaxTypes) {
        static bool reported = false;
        detail::WiringFault(reported, "ecs: filter in " + RunningSystemName() + " excludes more than " +
                                  std::to_string(MaxTypes) + " types; " + std::string(TypeNameOf(id)) + " ignored");
        return;
    }
    _exclude[_excludeCount++] = id;
}

Filter& FilterBuilder::End()
{
    return _world->FindOrMakeFilter(*this);
}

std::vector<Entity> World::AliveEntities() const
{
    std::vector<Entity> alive;
    alive.reserve(_alive);
    for (uint32_t index = 0; index < _count; ++index)
        if (GenOf(index) & 1u)
            alive.push_back(Entity{index, GenOf(index), _id});
    return alive;
}

std::vector<TypeId> World::ComponentTypes(Entity e) const
{
    std::vector<TypeId> types;
    if (!IsAlive(e))
        return types;
    const uint64_t* mask = Row(e.Index) + 1;
    // Clearing the lowest set bit visits just the bits present: binary 1010 yields 1, then 3.
    for (uint32_t w = 0; w + 1 < _stride; ++w)
        for (uint64_t bits = mask[w]; bits; bits &= bits - 1)
            types.push_back(_bitPools[w * 64 + std::countr_zero(bits)]->Type);
    // Mask bits follow the order in which this world made its pools, not type ids.
    std::sort(types.begin(), types.end());
    return types;
}

size_t World::ComponentCount(Entity e) const
{
    return IsAlive(e) ? CountOf(Row(e.Index)) : 0;
}

void* World::ComponentPtr(Entity e, TypeId id)
{
    // Has only tests for a non-zero owner, so IsAlive must first prove that the slot still belongs
    // to this handle. _pools has null entries for types this world has not used.
    if (!IsAlive(e) || id >= _pools.size() || !_pools[id] || !_pools[id]->Has(e.Index))
        return nullptr;
    return _pools[id]->Raw(e.Index);
}

const void* World::ComponentPtr(Entity e, TypeId id) const
{
    return const_cast<World*>(this)->ComponentPtr(e, id);
}

} // namespace ecs
