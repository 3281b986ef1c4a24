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
void ReportDeadAccess(bool& reported, std::string_view typeName);

// What Get returns for a handle whose entity is gone: a fresh scratch value, so a stale handle
// never writes into another entity. A wiring mistake: it stops debug builds (Diagnostics.h).
template<class T>
ECS_NOINLINE T& DeadSlot()
{
    static bool reported = false;
    ReportDeadAccess(reported, TypeName<T>());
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
    // True while `world` exists: handles may outlive their world (a scene object's entity
    // reference after its world was torn down) and must then read as dead, not dangle.
    // The id tells a world from an earlier one at the same address.
    // The live world of that id, or nullptr: one look-up, whatever the number of worlds.
    static World* Find(uint32_t id)
    {
        const LiveWorld& live = s_liveWorlds[id & (MaxLiveWorlds - 1)];
        return live.Id == id ? live.Ptr : nullptr; // a free entry holds no world
    }
    // At most this many worlds are alive at once (the game has one or two).
    static constexpr uint32_t MaxLiveWorlds = 64;
    // Unique for the process, never 0; handles carry it.
    uint32_t Id() const { return _id; }
    ~World(); // destroys every entity, running the reset hooks
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // In the header: a handle built here goes straight into registers (returned from an
    // out-of-line call it went through memory and stalled the next read).
    ECS_INLINE Entity NewEntity()
    {
        if (_free.empty()) [[unlikely]]
            return NewSlot();
        const uint32_t index = _free.back();
        _free.pop_back();
        uint64_t& head = Row(index)[0];
        const uint32_t gen = uint32_t(head) + 1u; // odd again: alive
        head = (head & ~uint64_t(0xFFFFFFFFu)) | gen;
        ++_alive;
        return Entity{index, gen, _id};
    }
    void DelEntity(Entity e); // no-op for dead or null handles
    bool IsAlive(Entity e) const
    {
        return e.WorldId == _id && e.Index < _count && GenOf(e.Index) == e.Gen && (e.Gen & 1u);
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

    // --- diagnostics for the debug world view; these allocate, not for per-frame use ---------
    std::vector<Entity> AliveEntities() const;
    std::vector<TypeId> ComponentTypes(Entity e) const;
    size_t ComponentCount(Entity e) const;
    static std::string_view ComponentTypeName(TypeId id) { return TypeNameOf(id); }
    void* ComponentPtr(Entity e, TypeId id); // nullptr when absent
    const void* ComponentPtr(Entity e, TypeId id) const;
    size_t FilterCount() const { return _filters.size(); }

private:
    // Worlds alive now, each at its id modulo MaxLiveWorlds (a new world takes the next id
    // whose entry is free).
    struct LiveWorld {
        uint32_t Id;
        World* Ptr;
    };
    static inline LiveWorld s_liveWorlds[MaxLiveWorlds] = {}; // free entries: {0, nullptr}
    static inline uint32_t s_lastId = 0;
    uint32_t _id = 0;

    friend class FilterBuilder;
    template<class T> friend class detail::Pool;

    // Per entity slot one row of 64-bit words: word 0 holds the generation (low half, odd
    // while alive) and the number of components (high half); the rest is the mask of the
    // component types it has, one bit per pool of this world. The mask widens (rows are
    // rebuilt) when a new type needs a bit past it.
    uint64_t* Row(uint32_t index) { return _rows.data() + size_t(index) * _stride; }
    const uint64_t* Row(uint32_t index) const { return _rows.data() + size_t(index) * _stride; }
    static uint64_t* MaskOf(uint64_t* row) { return row + 1; }
    uint32_t GenOf(uint32_t index) const { return uint32_t(Row(index)[0]); }
    static uint32_t CountOf(const uint64_t* row) { return uint32_t(row[0] >> 32); }

    template<class T> detail::Pool<T>* FindPool() const;
    template<class T> detail::Pool<T>& MakePool();
    template<class T> T& GetSlow(detail::Pool<T>& pool, Entity e);
    template<class T> void DelSlow(detail::Pool<T>& pool, uint32_t index, uint32_t gen);
    template<class T> T& AddComponent(detail::Pool<T>& pool, uint32_t index, uint32_t gen);
    template<class P> void DetachComponent(P& pool, uint32_t index);
    void AssignBit(detail::PoolBase& pool);
    // Filter upkeep when a component comes or goes: each filter that matches the entity's
    // current mask gains or loses it.
    void EnterFilters(const std::vector<ecs::Filter*>& filters, uint32_t index, uint32_t gen);
    void LeaveFilters(const std::vector<ecs::Filter*>& filters, uint32_t index);
    Entity NewSlot();
    void Release(uint32_t index)
    {
        uint64_t& head = Row(index)[0];
        head = (head & ~uint64_t(0xFFFFFFFFu)) | uint32_t(uint32_t(head) + 1u); // even: dead, handles stale
        _free.push_back(index);
        --_alive;
    }
    ecs::Filter& FindOrMakeFilter(const FilterBuilder& builder);

    std::vector<uint64_t> _rows; // per entity slot, _stride words each
    uint32_t _stride = 2;        // 1 + mask words
    uint32_t _count = 0;         // entity slots made so far
    std::vector<uint32_t> _free;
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
    if (e.WorldId == _id) [[likely]] {
        auto& pool = PoolOf<T>();
        if (pool.HeldBy(e.Index, e.Gen) && (e.Gen & 1u)) [[likely]]
            return pool.At(e.Index);
        return GetSlow(pool, e);
    }
    return detail::DeadSlot<T>();
}

// Get on a handle of this world whose component is absent: adds it if the entity lives.
template<class T>
ECS_NOINLINE T& World::GetSlow(detail::Pool<T>& pool, Entity e)
{
    if (!IsAlive(e))
        return detail::DeadSlot<T>();
    return AddComponent(pool, e.Index, e.Gen);
}

template<class T>
ECS_INLINE bool World::Has(Entity e) const
{
    if (e.WorldId != _id || !(e.Gen & 1u))
        return false;
    auto* pool = FindPool<T>();
    return pool && pool->HeldBy(e.Index, e.Gen);
}

template<class T>
ECS_INLINE T* World::TryGet(Entity e)
{
    if (e.WorldId != _id || !(e.Gen & 1u))
        return nullptr;
    auto* pool = FindPool<T>();
    return pool && pool->HeldBy(e.Index, e.Gen) ? &pool->At(e.Index) : nullptr;
}

template<class T>
ECS_INLINE void World::Del(Entity e)
{
    if (e.WorldId != _id || !(e.Gen & 1u))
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
    const uint64_t* row = Row(index);
    if (uint32_t(row[0]) == gen && CountOf(row) == 0)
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
    if (!pool.Excluding.empty())
        LeaveFilters(pool.Excluding, index);
    T& value = pool.Prepare(index, gen);
    // Read the row only now: a reset hook on a brand-new slot may have grown the rows.
    uint64_t* row = Row(index);
    MaskOf(row)[pool.Bit >> 6] |= uint64_t(1) << (pool.Bit & 63);
    row[0] += uint64_t(1) << 32;
    if (!pool.Including.empty())
        EnterFilters(pool.Including, index, gen);
    return value;
}

// Takes the component out of the filters and the entity's mask; the caller runs the reset.
template<class P>
ECS_INLINE void World::DetachComponent(P& pool, uint32_t index)
{
    if (!pool.Including.empty())
        LeaveFilters(pool.Including, index);
    pool.Owner(index) = 0;
    uint64_t* row = Row(index);
    MaskOf(row)[pool.Bit >> 6] &= ~(uint64_t(1) << (pool.Bit & 63));
    row[0] -= uint64_t(1) << 32;
    if (!pool.Excluding.empty())
        EnterFilters(pool.Excluding, index, uint32_t(row[0]));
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
        DelSlow(pool, index, GenOf(index));
    }
}

template<class T>
ECS_NOINLINE T& detail::Pool<T>::GetSlow(Entity e)
{
    return e.WorldId == WorldId ? WorldPtr->GetSlow(*this, e) : DeadSlot<T>();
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

// --- Entity members -------------------------------------------------------------------------

inline World* Entity::GetWorld() const { return World::Find(WorldId); }

inline bool Entity::IsAlive() const
{
    World* w = World::Find(WorldId);
    return w && w->IsAlive(*this);
}

inline void Entity::Destroy() const
{
    if (World* w = World::Find(WorldId))
        w->DelEntity(*this);
}

template<class T>
ECS_INLINE T& Entity::Get() const
{
    World* w = World::Find(WorldId);
    return w ? w->Get<T>(*this) : detail::DeadSlot<T>();
}

template<class T>
ECS_INLINE bool Entity::Has() const
{
    World* w = World::Find(WorldId);
    return w && w->Has<T>(*this);
}

template<class T>
ECS_INLINE void Entity::Del() const
{
    if (World* w = World::Find(WorldId))
        w->Del<T>(*this);
}

template<class T>
ECS_INLINE T* Entity::TryGet() const
{
    World* w = World::Find(WorldId);
    return w ? w->TryGet<T>(*this) : nullptr;
}

} // namespace ecs
