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
    for (uint32_t index = 0; index < _gens.size(); ++index)
        if (_gens[index] & 1u)
            DelEntity(Entity{this, index, _gens[index]});
    _filters.clear();
    _pools.clear();
}

Entity World::NewEntity()
{
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
        ++_gens[index]; // odd again: alive
    } else {
        index = uint32_t(_gens.size());
        _gens.push_back(1);
        _records.emplace_back();
    }
    ++_alive;
    return Entity{this, index, _gens[index]};
}

void World::DelEntity(Entity e)
{
    if (!IsAlive(e))
        return;
    const uint32_t index = e.Index;
    // A reset hook may touch the world, so re-read the head each time and stop if the hook
    // already destroyed the entity.
    while (_records[index].Head != NoType && _gens[index] == e.Gen) {
        detail::PoolBase& pool = *_pools[_records[index].Head];
        DetachComponent(pool, index);
        pool.ResetSlot(index);
    }
    if (_gens[index] == e.Gen)
        Release(index);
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
        const detail::PoolBase& scan = *filter._include.front();
        for (size_t word = 0; word < scan.Bits.size(); ++word) {
            for (uint64_t bits = scan.Bits[word]; bits; bits &= bits - 1) {
                const uint32_t index = uint32_t(word * 64 + std::countr_zero(bits));
                if (filter.Matches(index))
                    filter.Append(index, _gens[index]);
            }
        }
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
    for (uint32_t index = 0; index < _gens.size(); ++index)
        if (_gens[index] & 1u)
            alive.push_back(Entity{const_cast<World*>(this), index, _gens[index]});
    return alive;
}

std::vector<TypeId> World::ComponentTypes(Entity e) const
{
    std::vector<TypeId> types;
    if (!IsAlive(e))
        return types;
    for (uint16_t type = _records[e.Index].Head; type != NoType; type = _pools[type]->Links[e.Index].Next)
        types.push_back(type);
    std::sort(types.begin(), types.end());
    return types;
}

size_t World::ComponentCount(Entity e) const
{
    return IsAlive(e) ? _records[e.Index].Count : 0;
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
