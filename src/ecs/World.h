#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/Filter.h"
#include "ecs/FilterBuilder.h"
#include "ecs/Pool.h"
#include "ecs/TypeName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ecs {

namespace detail {
void ReportDeadAccess(std::string_view typeName);

// What Get returns for a handle whose entity is gone: a fresh scratch value, so a stale handle
// costs a logged line instead of a crash or a write into another entity.
template<class T>
T& DeadSlot()
{
    ReportDeadAccess(TypeName<T>());
    static T scratch{};
    DefaultReset(scratch);
    return scratch;
}
} // namespace detail

// Entities and their components. Components live in per-type pools indexed by entity slot;
// each entity keeps a linked list of the types it has, so destroying it costs time per
// component it has, not per registered type. An entity whose last component is removed
// ceases to exist. Single-threaded.
class World {
public:
    World();
    ~World(); // destroys every entity, running the reset hooks
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Entity NewEntity();
    void DelEntity(Entity e); // no-op for dead or null handles
    bool IsAlive(Entity e) const
    {
        return e.WorldPtr == this && e.Index < _gens.size() && _gens[e.Index] == e.Gen && (e.Gen & 1u);
    }
    size_t EntityCount() const { return _alive; }

    // The component, added (value-initialised, reset hook on a brand-new slot) when absent.
    template<class T> T& Get(Entity e);
    template<class T> bool Has(Entity e) const;
    template<class T> T* TryGet(Entity e);
    // Removes the component; removing the last one destroys the entity.
    template<class T> void Del(Entity e);
    // Hook run on a component when it is removed (or its entity destroyed), and once on every
    // brand-new slot. Without one the component is assigned T{}.
    template<class T> void SetReset(std::function<void(T&)> hook);

    // world.Filter<A, B>().Exc<C>().End(): the cached filter for those lists.
    template<class... Inc> FilterBuilder Filter();

    // Removes T from every entity that has it (entities left empty cease to exist).
    template<class T> void DelAll();
    // Same, given the cached filter Filter<T>().End() (saves its look-up).
    template<class T> void DelAll(ecs::Filter& withT);

    // Storage of one type, for loops that want to skip the per-call type look-up.
    template<class T> detail::Pool<T>& PoolOf();

    // --- diagnostics (world inspector); these allocate and are not for per-frame use --------
    std::vector<Entity> AliveEntities() const;
    std::vector<TypeId> ComponentTypes(Entity e) const;
    size_t ComponentCount(Entity e) const;
    static std::string_view ComponentTypeName(TypeId id) { return TypeNameOf(id); }
    void* ComponentPtr(Entity e, TypeId id); // nullptr when absent
    const void* ComponentPtr(Entity e, TypeId id) const;
    size_t FilterCount() const { return _filters.size(); }

private:
    friend class FilterBuilder;

    struct Record {
        uint16_t Head = NoType; // first type in the entity's component list
        uint16_t Count = 0;
    };

    template<class T> detail::Pool<T>* FindPool() const;
    template<class T> detail::Pool<T>& MakePool();
    template<class T> T& AddComponent(detail::Pool<T>& pool, uint32_t index, uint32_t gen);
    template<class T> void RemoveComponent(detail::Pool<T>& pool, uint32_t index);
    void DetachComponent(detail::PoolBase& pool, uint32_t index);
    void Link(detail::PoolBase& pool, uint32_t index);
    void Unlink(detail::PoolBase& pool, uint32_t index);
    void Release(uint32_t index);
    ecs::Filter& FindOrMakeFilter(const FilterBuilder& builder);

    std::vector<uint32_t> _gens; // per slot; odd while alive
    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    std::vector<std::unique_ptr<detail::PoolBase>> _pools; // by TypeId
    std::vector<std::unique_ptr<ecs::Filter>> _filters;
    size_t _alive = 0;
};

// --- World templates ------------------------------------------------------------------------

template<class T>
detail::Pool<T>* World::FindPool() const
{
    const TypeId id = TypeIdOf<T>();
    return id < _pools.size() ? static_cast<detail::Pool<T>*>(_pools[id].get()) : nullptr;
}

template<class T>
detail::Pool<T>& World::PoolOf()
{
    const TypeId id = TypeIdOf<T>();
    if (id < _pools.size()) [[likely]]
        if (auto* pool = _pools[id].get()) [[likely]]
            return static_cast<detail::Pool<T>&>(*pool);
    return MakePool<T>();
}

template<class T>
detail::Pool<T>& World::MakePool()
{
    const TypeId id = TypeIdOf<T>();
    if (id >= _pools.size())
        _pools.resize(id + 1);
    auto pool = std::make_unique<detail::Pool<T>>();
    auto& ref = *pool;
    _pools[id] = std::move(pool);
    return ref;
}

template<class T>
T& World::Get(Entity e)
{
    if (!IsAlive(e)) [[unlikely]]
        return detail::DeadSlot<T>();
    auto& pool = PoolOf<T>();
    if (pool.Has(e.Index)) [[likely]]
        return pool.At(e.Index);
    return AddComponent(pool, e.Index, e.Gen);
}

template<class T>
bool World::Has(Entity e) const
{
    if (!IsAlive(e))
        return false;
    auto* pool = FindPool<T>();
    return pool && pool->Has(e.Index);
}

template<class T>
T* World::TryGet(Entity e)
{
    if (!IsAlive(e))
        return nullptr;
    auto* pool = FindPool<T>();
    return pool && pool->Has(e.Index) ? &pool->At(e.Index) : nullptr;
}

template<class T>
void World::Del(Entity e)
{
    if (!IsAlive(e))
        return;
    auto* pool = FindPool<T>();
    if (!pool || !pool->Has(e.Index))
        return;
    RemoveComponent(*pool, e.Index);
    if (_records[e.Index].Head == NoType && _gens[e.Index] == e.Gen)
        Release(e.Index);
}

template<class T>
void World::SetReset(std::function<void(T&)> hook)
{
    PoolOf<T>().SetReset(std::move(hook));
}

template<class T>
T& World::AddComponent(detail::Pool<T>& pool, uint32_t index, uint32_t gen)
{
    pool.Reserve(index);
    for (ecs::Filter* filter : pool.Excluding)
        if (filter->Matches(index))
            filter->Leave(index);
    T& value = pool.Prepare(index);
    pool.SetBit(index);
    Link(pool, index);
    for (ecs::Filter* filter : pool.Including)
        if (filter->Matches(index))
            filter->Enter(index, gen);
    return value;
}

template<class T>
void World::RemoveComponent(detail::Pool<T>& pool, uint32_t index)
{
    DetachComponent(pool, index);
    pool.Reset(pool.At(index));
}

inline void World::DetachComponent(detail::PoolBase& pool, uint32_t index)
{
    for (ecs::Filter* filter : pool.Including)
        if (filter->Matches(index))
            filter->Leave(index);
    pool.ClearBit(index);
    Unlink(pool, index);
    for (ecs::Filter* filter : pool.Excluding)
        if (filter->Matches(index))
            filter->Enter(index, _gens[index]);
}

inline void World::Link(detail::PoolBase& pool, uint32_t index)
{
    Record& record = _records[index];
    detail::ComponentLink& link = pool.Links[index];
    link.Prev = NoType;
    link.Next = record.Head;
    if (record.Head != NoType)
        _pools[record.Head]->Links[index].Prev = uint16_t(pool.Type);
    record.Head = uint16_t(pool.Type);
    ++record.Count;
}

inline void World::Unlink(detail::PoolBase& pool, uint32_t index)
{
    Record& record = _records[index];
    const detail::ComponentLink link = pool.Links[index];
    if (link.Prev != NoType)
        _pools[link.Prev]->Links[index].Next = link.Next;
    else
        record.Head = link.Next;
    if (link.Next != NoType)
        _pools[link.Next]->Links[index].Prev = link.Prev;
    --record.Count;
}

inline void World::Release(uint32_t index)
{
    ++_gens[index]; // even: dead, and every handle to it is now stale
    _free.push_back(index);
    --_alive;
}

template<class... Inc>
FilterBuilder World::Filter()
{
    static_assert(sizeof...(Inc) > 0, "a filter needs at least one included component");
    FilterBuilder builder(*this);
    builder.Inc<Inc...>();
    return builder;
}

template<class T>
void World::DelAll()
{
    if (!FindPool<T>())
        return;
    DelAll<T>(Filter<T>().End());
}

template<class T>
void World::DelAll(ecs::Filter& withT)
{
    auto& pool = PoolOf<T>();
    if (withT.IsLocked()) {
        for (Entity e : withT)
            Del<T>(e);
        return;
    }
    // Taking from the back leaves nothing to move. Bounded by the starting count in case a
    // reset hook adds the component back.
    for (size_t n = withT.Count(); n && !withT.IsEmpty(); --n) {
        const uint32_t index = withT._dense.back().Index;
        const uint32_t gen = _gens[index];
        RemoveComponent(pool, index);
        if (_records[index].Head == NoType && _gens[index] == gen)
            Release(index);
    }
}

// --- FilterBuilder templates ----------------------------------------------------------------

template<class... Inc>
FilterBuilder& FilterBuilder::Inc()
{
    (AddInclude(_world->PoolOf<Inc>().Type), ...);
    return *this;
}

template<class... Exc>
FilterBuilder& FilterBuilder::Exc()
{
    (AddExclude(_world->PoolOf<Exc>().Type), ...);
    return *this;
}

// --- Entity templates -----------------------------------------------------------------------

template<class T>
T& Entity::Get() const
{
    return WorldPtr ? WorldPtr->Get<T>(*this) : detail::DeadSlot<T>();
}

template<class T>
bool Entity::Has() const
{
    return WorldPtr && WorldPtr->Has<T>(*this);
}

template<class T>
void Entity::Del() const
{
    if (WorldPtr)
        WorldPtr->Del<T>(*this);
}

template<class T>
T* Entity::TryGet() const
{
    return WorldPtr ? WorldPtr->TryGet<T>(*this) : nullptr;
}

} // namespace ecs
