#include "ecs/World.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace ecs {

void detail::ReportDeadAccess(std::string_view typeName)
{
    // Once per run is enough to find the stale handle; more would flood the log every frame.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "ecs: Get<%.*s> on an entity that no longer exists; returning a scratch value\n",
                 int(typeName.size()), typeName.data());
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

World::World() = default;

World::~World()
{
    for (uint32_t index = 0; index < _records.size(); ++index)
        if (_records[index].Gen & 1u)
            DelEntity(Entity{this, index, _records[index].Gen});
    _filters.clear();
    _pools.clear();
}

Entity World::NewEntity()
{
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
        ++_records[index].Gen; // odd again: alive
    } else {
        index = uint32_t(_records.size());
        _records.emplace_back();
    }
    ++_alive;
    return Entity{this, index, _records[index].Gen};
}

void World::DelEntity(Entity e)
{
    if (!IsAlive(e))
        return;
    const uint32_t index = e.Index;
    // A reset hook may touch the world, so re-read the record each time and stop if the hook
    // already destroyed the entity.
    while (_records[index].Gen == e.Gen && !_records[index].IsEmpty()) {
        Record& record = _records[index];
        detail::PoolBase* pool = nullptr;
        if (record.Spill != NoSpill) {
            pool = _pools[_spills[record.Spill].back()].get();
        } else {
            for (uint32_t w = 0; w < detail::MaskWords; ++w) {
                if (record.Mask[w]) {
                    pool = _bitPools[w * 64 + std::countr_zero(record.Mask[w])];
                    break;
                }
            }
        }
        DetachComponent(*pool, index);
        pool->ResetSlot(index);
    }
    if (_records[index].Gen == e.Gen)
        Release(index);
}

void World::AssignBit(detail::PoolBase& pool)
{
    if (_bitPools.size() < detail::MaskWords * 64) {
        pool.Bit = uint32_t(_bitPools.size());
        _bitPools.push_back(&pool);
    }
}

void World::SpillType(Record& record, uint16_t type)
{
    if (record.Spill == NoSpill) {
        if (_freeSpills.empty()) {
            record.Spill = uint32_t(_spills.size());
            _spills.emplace_back();
        } else {
            record.Spill = _freeSpills.back();
            _freeSpills.pop_back();
        }
    }
    _spills[record.Spill].push_back(type);
}

void World::UnspillType(Record& record, uint16_t type)
{
    if (record.Spill == NoSpill)
        return;
    auto& spill = _spills[record.Spill];
    for (auto& slot : spill) {
        if (slot == type) {
            slot = spill.back();
            spill.pop_back();
            break;
        }
    }
    if (spill.empty()) {
        _freeSpills.push_back(record.Spill);
        record.Spill = NoSpill;
    }
}

Filter& World::FindOrMakeFilter(const FilterBuilder& builder)
{
    std::array<TypeId, FilterBuilder::MaxTypes> include = builder._include;
    std::array<TypeId, FilterBuilder::MaxTypes> exclude = builder._exclude;
    auto* includeEnd = include.begin() + builder._includeCount;
    auto* excludeEnd = exclude.begin() + builder._excludeCount;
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
    for (auto* id = include.begin(); id != includeEnd; ++id)
        includePools.push_back(_pools[*id].get());
    for (auto* id = exclude.begin(); id != excludeEnd; ++id)
        excludePools.push_back(_pools[*id].get());

    auto made = std::make_unique<ecs::Filter>(*this, std::move(includePools), std::move(excludePools));
    ecs::Filter& filter = *made;
    _filters.push_back(std::move(made));
    for (auto* pool : filter._include)
        pool->Including.push_back(&filter);
    for (auto* pool : filter._exclude)
        pool->Excluding.push_back(&filter);

    // Entities that already match join in slot order.
    if (!filter._include.empty()) {
        detail::PoolBase& scan = *filter._include.front();
        for (uint32_t index = 0; index < scan.SlotSpan(); ++index)
            if (scan.PageExists(index) && scan.Has(index) && filter.Matches(_records[index].Mask, index))
                filter.Append(index, scan.Owner(index));
    }
    return filter;
}

void FilterBuilder::AddInclude(TypeId id)
{
    if (_includeCount == MaxTypes) {
        std::fprintf(stderr, "ecs: filter includes more than %zu types; '%.*s' ignored\n", MaxTypes,
                     int(TypeNameOf(id).size()), TypeNameOf(id).data());
        return;
    }
    _include[_includeCount++] = id;
}

void FilterBuilder::AddExclude(TypeId id)
{
    if (_excludeCount == MaxTypes) {
        std::fprintf(stderr, "ecs: filter excludes more than %zu types; '%.*s' ignored\n", MaxTypes,
                     int(TypeNameOf(id).size()), TypeNameOf(id).data());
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
    for (uint32_t index = 0; index < _records.size(); ++index)
        if (_records[index].Gen & 1u)
            alive.push_back(Entity{const_cast<World*>(this), index, _records[index].Gen});
    return alive;
}

std::vector<TypeId> World::ComponentTypes(Entity e) const
{
    std::vector<TypeId> types;
    if (!IsAlive(e))
        return types;
    const Record& record = _records[e.Index];
    for (uint32_t w = 0; w < detail::MaskWords; ++w)
        for (uint64_t bits = record.Mask[w]; bits; bits &= bits - 1)
            types.push_back(_bitPools[w * 64 + std::countr_zero(bits)]->Type);
    if (record.Spill != NoSpill)
        for (uint16_t type : _spills[record.Spill])
            types.push_back(type);
    std::sort(types.begin(), types.end());
    return types;
}

size_t World::ComponentCount(Entity e) const
{
    return IsAlive(e) ? ComponentTypes(e).size() : 0;
}

void* World::ComponentPtr(Entity e, TypeId id)
{
    if (!IsAlive(e) || id >= _pools.size() || !_pools[id] || !_pools[id]->Has(e.Index))
        return nullptr;
    return _pools[id]->Raw(e.Index);
}

const void* World::ComponentPtr(Entity e, TypeId id) const
{
    return const_cast<World*>(this)->ComponentPtr(e, id);
}

} // namespace ecs
