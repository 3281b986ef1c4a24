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
ECS_NOINLINE T& DeadSlot()
{
    ReportDeadAccess(TypeName<T>());
    static T scratch{};
    DefaultReset(scratch);
    return scratch;
}
} // namespace detail

// Entities and their components. Components live in per-type pools indexed by entity slot;
// each entity keeps the list of types it has, so destroying it costs time per component it
// has, not per registered type. An entity whose last component is removed ceases to exist.
// Single-threaded.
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
        return e.WorldPtr == this && e.Index < _records.size() && _records[e.Index].Gen == e.Gen && (e.Gen & 1u);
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

    // Storage of one type, for loops that want to skip the per-call type look-up:
    // `auto& speeds = world.PoolOf<Speed>(); ... speeds.Get(e)`.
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
    template<class T> friend class detail::Pool;

    static constexpr uint32_t NoSpill = 0xFFFFFFFFu;

    // Per entity slot: generation and the component types it has, as a mask over the pools
    // that have a bit and, for the rare rest, a spill list kept for reuse.
    struct Record {
        uint64_t Mask[detail::MaskWords] = {};
        uint32_t Gen = 1; // odd while alive
        uint32_t Spill = NoSpill;

        bool IsEmpty() const
        {
            uint64_t any = 0;
            for (uint64_t word : Mask)
                any |= word;
            return any == 0 && Spill == NoSpill;
        }
    };

    template<class T> detail::Pool<T>* FindPool() const;
    template<class T> detail::Pool<T>& MakePool();
    template<class T> T& GetSlow(Entity e);
    template<class T> void DelSlow(detail::Pool<T>& pool, uint32_t index, uint32_t gen);
    template<class T> T& AddComponent(detail::Pool<T>& pool, uint32_t index, uint32_t gen);
    template<class P> void DetachComponent(P& pool, uint32_t index);
    void AddType(Record& record, const detail::PoolBase& pool)
    {
        if (pool.Bit != detail::NoBit) [[likely]]
            record.Mask[pool.Bit >> 6] |= uint64_t(1) << (pool.Bit & 63);
        else
            SpillType(record, uint16_t(pool.Type));
    }
    void RemoveType(Record& record, const detail::PoolBase& pool)
    {
        if (pool.Bit != detail::NoBit) [[likely]]
            record.Mask[pool.Bit >> 6] &= ~(uint64_t(1) << (pool.Bit & 63));
        else
            UnspillType(record, uint16_t(pool.Type));
    }
    void SpillType(Record& record, uint16_t type);
    void UnspillType(Record& record, uint16_t type);
    void AssignBit(detail::PoolBase& pool);
    void Release(uint32_t index)
    {
        ++_records[index].Gen; // even: dead, and every handle to it is now stale
        _free.push_back(index);
        --_alive;
    }
    ecs::Filter& FindOrMakeFilter(const FilterBuilder& builder);

    std::vector<Record> _records; // per entity slot
    std::vector<uint32_t> _free;
    std::vector<std::vector<uint16_t>> _spills;
    std::vector<uint32_t> _freeSpills;
    std::vector<std::unique_ptr<detail::PoolBase>> _pools; // by TypeId
    std::vector<detail::PoolBase*> _bitPools;              // by mask bit
    std::vector<std::unique_ptr<ecs::Filter>> _filters;
    size_t _alive = 0;
};

// --- World templates ------------------------------------------------------------------------

template<class T>
ECS_INLINE detail::Pool<T>* World::FindPool() const
{
    const TypeId id = TypeIdOf<T>();
    return id < _pools.size() ? static_cast<detail::Pool<T>*>(_pools[id].get()) : nullptr;
}

template<class T>
ECS_INLINE detail::Pool<T>& World::PoolOf()
{
    const TypeId id = TypeIdOf<T>();
    if (id < _pools.size()) [[likely]]
        if (auto* pool = _pools[id].get()) [[likely]]
            return static_cast<detail::Pool<T>&>(*pool);
    return MakePool<T>();
}

template<class T>
ECS_NOINLINE detail::Pool<T>& World::MakePool()
{
    const TypeId id = TypeIdOf<T>();
    if (id >= _pools.size())
        _pools.resize(id + 1);
    auto pool = std::make_unique<detail::Pool<T>>(*this);
    auto& ref = *pool;
    _pools[id] = std::move(pool);
    AssignBit(ref);
    return ref;
}

template<class T>
ECS_INLINE T& World::Get(Entity e)
{
    // The slot's owner generation matching the handle proves both liveness and presence.
    if (e.WorldPtr == this) [[likely]] {
        auto& pool = PoolOf<T>();
        if (pool.HeldBy(e.Index, e.Gen) && (e.Gen & 1u)) [[likely]]
            return pool.At(e.Index);
    }
    return GetSlow<T>(e);
}

template<class T>
ECS_NOINLINE T& World::GetSlow(Entity e)
{
    if (!IsAlive(e))
        return detail::DeadSlot<T>();
    auto& pool = PoolOf<T>();
    if (pool.HeldBy(e.Index, e.Gen))
        return pool.At(e.Index);
    return AddComponent(pool, e.Index, e.Gen);
}

template<class T>
ECS_INLINE bool World::Has(Entity e) const
{
    if (e.WorldPtr != this || !(e.Gen & 1u))
        return false;
    auto* pool = FindPool<T>();
    return pool && pool->HeldBy(e.Index, e.Gen);
}

template<class T>
ECS_INLINE T* World::TryGet(Entity e)
{
    if (e.WorldPtr != this || !(e.Gen & 1u))
        return nullptr;
    auto* pool = FindPool<T>();
    return pool && pool->HeldBy(e.Index, e.Gen) ? &pool->At(e.Index) : nullptr;
}

template<class T>
ECS_INLINE void World::Del(Entity e)
{
    if (e.WorldPtr != this || !(e.Gen & 1u))
        return;
    auto* pool = FindPool<T>();
    if (pool && pool->HeldBy(e.Index, e.Gen))
        DelSlow(*pool, e.Index, e.Gen);
}

template<class T>
ECS_NOINLINE void World::DelSlow(detail::Pool<T>& pool, uint32_t index, uint32_t gen)
{
    DetachComponent(pool, index);
    pool.Reset(pool.At(index));
    // The hook may have destroyed the entity itself.
    const Record& record = _records[index];
    if (record.Gen == gen && record.IsEmpty())
        Release(index);
}

template<class T>
void World::SetReset(std::function<void(T&)> hook)
{
    PoolOf<T>().SetReset(std::move(hook));
}

template<class T>
ECS_INLINE T& World::AddComponent(detail::Pool<T>& pool, uint32_t index, uint32_t gen)
{
    Record& record = _records[index];
    for (ecs::Filter* filter : pool.Excluding)
        if (filter->Matches(record.Mask, index))
            filter->Leave(index);
    T& value = pool.Prepare(index);
    pool.Owner(index) = gen;
    AddType(record, pool);
    for (ecs::Filter* filter : pool.Including)
        if (filter->Matches(record.Mask, index))
            filter->Enter(index, gen);
    return value;
}

// Takes the component out of the filters and the entity's list; the caller runs the reset.
template<class P>
ECS_INLINE void World::DetachComponent(P& pool, uint32_t index)
{
    Record& record = _records[index];
    for (ecs::Filter* filter : pool.Including)
        if (filter->Matches(record.Mask, index))
            filter->Leave(index);
    pool.Owner(index) = 0;
    RemoveType(record, pool);
    for (ecs::Filter* filter : pool.Excluding)
        if (filter->Matches(record.Mask, index))
            filter->Enter(index, record.Gen);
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
        DelSlow(pool, index, _records[index].Gen);
    }
}

template<class T>
ECS_NOINLINE T& detail::Pool<T>::GetSlow(Entity e)
{
    return e.WorldPtr ? e.WorldPtr->GetSlow<T>(e) : DeadSlot<T>();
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
ECS_INLINE T& Entity::Get() const
{
    return WorldPtr ? WorldPtr->Get<T>(*this) : detail::DeadSlot<T>();
}

template<class T>
ECS_INLINE bool Entity::Has() const
{
    return WorldPtr && WorldPtr->Has<T>(*this);
}

template<class T>
ECS_INLINE void Entity::Del() const
{
    if (WorldPtr)
        WorldPtr->Del<T>(*this);
}

template<class T>
ECS_INLINE T* Entity::TryGet() const
{
    return WorldPtr ? WorldPtr->TryGet<T>(*this) : nullptr;
}

} // namespace ecs
