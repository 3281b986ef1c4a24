/*
 * Runs the Bullet simulation behind the engine's bodies, colliders and joints. Registering a
 * behaviour only creates a proxy; Sync later compares proxies with their behaviours and transforms
 * and creates, rebuilds or moves the Bullet objects. Step syncs, applies queued moves and forces,
 * simulates, removes broken joints, writes poses back to the transforms and delivers contact
 * events last. Queries sync first if anything may have changed. Transform versions kept in the
 * proxies tell the simulation's own writes from moves made outside, and Bullet's body origin is
 * the centre of mass, so poses are converted in both directions.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/platform/Limits.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/SimulationRecords.h"

#include <LinearMath/btAlignedAllocator.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using namespace physics;

// Named, not anonymous: PhysicsWorld::Impl holds some of these, and it has external linkage.
namespace physicsworld {

// The world constructed last. It serves scenes without an engine and is cleared only by the
// destructor of the world it points to.
PhysicsWorld* gCurrent = nullptr;

// Bullet's own allocations (bodies, shapes, broadphase nodes, constraints) come from the
// block pool: a level brings hundreds of them at once. Bullet frees without a size, so each
// block starts with a header holding what was taken; the header keeps the block aligned.
constexpr std::size_t kBulletHeader = 16;

// The header sits directly below the returned pointer whatever the alignment, so BulletFree can
// find it. A request of 100 bytes aligned to 16 takes 116 from the pool, returns block + 16 and
// records {116, 16}. With alignment 64 it takes 164 from the heap, returns block + 64 and puts the
// header at block + 48.
void* BulletAllocate(size_t size, int alignment)
{
    const std::size_t align = std::max<std::size_t>(std::size_t(alignment), kBulletHeader);
    std::byte* block = nullptr;
    if (align == kBulletHeader)
        block = static_cast<std::byte*>(BlockPool::Allocate(size + kBulletHeader));
    else
        block = static_cast<std::byte*>(::operator new(size + align, std::align_val_t(align)));
    std::byte* user = block + align;
    std::size_t* header = reinterpret_cast<std::size_t*>(user - kBulletHeader);
    header[0] = size + align;
    header[1] = align;
    return user;
}

// The recorded alignment picks the allocator the block came from and leads back to its start. The
// test must match the one in BulletAllocate, or a block would go back to the wrong allocator. Null
// is accepted and ignored.
void BulletFree(void* memory)
{
    if (!memory)
        return;
    auto* user = static_cast<std::byte*>(memory);
    const std::size_t* header = reinterpret_cast<const std::size_t*>(user - kBulletHeader);
    const std::size_t total = header[0], align = header[1];
    if (align == kBulletHeader)
        BlockPool::Free(user - kBulletHeader, total);
    else
        ::operator delete(user - align, std::align_val_t(align));
}

// Set before main: no Bullet object may be made with one allocator and freed with the other.
// Where the pool is only the heap (address-sanitizer builds) Bullet keeps its own allocator.
const bool gBulletOnPool = [] {
    if (BlockPool::Pooled())
        btAlignedAllocSetCustomAligned(&BulletAllocate, &BulletFree);
    return BlockPool::Pooled();
}();

// Two objects in contact end up with 0.75 * 0.75 = 0.5625.
constexpr float kFriction = 0.75f; // per object; Bullet multiplies the two sides' values
// Longer rays, infinite ones included, are cut to this length.
constexpr float kMaxRayLength = 100000.0f;
// Bullet takes a mass of zero for an immovable body, so a dynamic body's mass is kept above it.
constexpr float kMinMass = 1e-7f;
// Smallest half extent or radius, so that a size or scale of zero still gives a shape with some
// volume.
constexpr float kMinExtent = 1e-4f;
// Speeds, linear and angular, below which a body may fall asleep.
constexpr float kLinearSleep = 0.1f, kAngularSleep = 0.1f;

// Bullet pre-allocates (and touches) pools for 4096 contact manifolds and 4096 collision
// algorithms by default, a few megabytes that cost the start-up milliseconds; the busiest
// level's fights use under a hundred of each. Past the pool Bullet takes them from the heap.
btDefaultCollisionConstructionInfo CollisionPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// The test for being in the simulation: DropLeavers unregisters whatever fails it. Being disabled
// is enough to fail, unlike with Usable.
bool Participates(const Behaviour& b)
{
    return b.IsAlive() && !b.IsDestroying() && b.IsActiveAndEnabled() && !b.GetSceneObject().IsDestroying();
}

// Accepts disabled behaviours. ResolveOwner and SyncJoints need to see a disabled body as present
// but not simulated, which is different from there being no body.
bool Usable(const Behaviour& b) { return b.IsAlive() && !b.IsDestroying() && !b.GetSceneObject().IsDestroying(); }

// Layer 31 sets the sign bit of Bullet's int filters, which is why the queries convert a group
// back to uint32_t before masking it.
int LayerBit(int layer) { return static_cast<int>(1u << (layer & 31)); }

bool NearlyEqual(const Vec3& a, const Vec3& b, float eps)
{
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

// q and -q are the same rotation, hence the absolute value of the dot product, which is the cosine
// of half the angle between the two. An eps of 1e-6 therefore accepts about 0.0028 radians, or
// 0.16 degrees.
bool NearlyEqual(const Quat& a, const Quat& b, float eps) { return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= eps; }

// Pairs the broadphase keeps: layers that collide, never two parts of one body, never two
// fixed solids, never a trigger with only static things.
// Bodies piled into one another touch pairwise, and every touching pair costs Bullet a few
// kilobytes: past Limits::ContactPairs the pairs not yet in contact wait (they pass through
// each other) until others part, so hostile content costs memory in proportion to its
// bodies, not to their square. Logged once per world.
class BoundedDispatcher final : public btCollisionDispatcher {
public:
    explicit BoundedDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config)
    {
        setNearCallback(&NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        // The cast holds because this callback is installed only by the constructor above.
        auto& self = static_cast<BoundedDispatcher&>(dispatcher);
        // A pair already handled keeps going; only new ones wait.
        if (!pair.m_algorithm && self.getNumManifolds() >= int(Limits::ContactPairs)) {
            if (!self._reported)
                Log::Warningf("physics: more than {} pairs of colliders touch at once; further pairs do not "
                              "collide until others part", Limits::ContactPairs);
            self._reported = true;
            return;
        }
        defaultNearCallback(pair, dispatcher, info);
    }
    bool _reported = false;
};

// Bullet asks this when a pair is formed, not on every step. After a change of layer or trigger
// state the object therefore has to be removed from the world and added again.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        // Both sides must accept the other's layer; one refusal is enough to drop the pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        BodyProxy* b0 = OwningBody(o0);
        BodyProxy* b1 = OwningBody(o1);
        // The null test matters: two colliders without a body both give null and must not pass for
        // parts of the same one.
        if (b0 && b0 == b1)
            return false;
        // An object without contact response is a trigger. One body on either side is enough to
        // keep the pair, even a kinematic one, so this has to come before the test that drops
        // fixed pairs.
        bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        if (trigger)
            return b0 || b1;
        return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    }
};

// Compound children carry their own layers: a body's broadphase filter is the union of its
// colliders' layers, and this refines it per child pair.
bool ChildLayersCollide(const btCollisionShape* a, const btCollisionShape* b)
{
    // The user pointer is set in BuildShape; a shape without one is let through. Example: a body
    // with colliders on layers 3 and 5 has the group 8 | 32 = 40, so an object that ignores layer
    // 3 still pairs with it through layer 5, and the layer 3 child is refused here.
    auto* ca = static_cast<const ColliderProxy*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderProxy*>(b->getUserPointer());
    if (!ca || !cb)
        return true;
    return (ca->Group & cb->Mask) && (cb->Group & ca->Mask);
}

// Wakes the movable objects whose bounds meet a box. Returning true lets the search go on to the
// next object.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!o->isStaticOrKinematicObject())
            o->activate(true);
        return true;
    }
};

// Builds a right-handed frame with x kept exact and y made perpendicular to it; a zero x falls
// back to (1, 0, 0). If y is parallel to x a helper axis replaces it, and the 0.9 test keeps the
// helper from being parallel too: for x = y = (0, 1, 0) the new y is (0, 0, 1) cross x = (-1, 0,
// 0), and z becomes (0, 0, 1).
Quat FrameRotation(Vec3 x, Vec3 y)
{
    x = glm::length(x) > 1e-6f ? glm::normalize(x) : Vec3(1, 0, 0);
    y -= x * glm::dot(x, y);
    if (glm::length(y) < 1e-4f)
        y = std::abs(x.y) < 0.9f ? glm::cross(Vec3(0, 1, 0), x) : glm::cross(Vec3(0, 0, 1), x);
    y = glm::normalize(y);
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// Gathers the colliders that touch a probe. Bullet reports contact points, so a collider can be
// found several times; the caller sorts the list and removes duplicates.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    ColliderPick Pick;
    const btCollisionObject* Probe;
    std::vector<ColliderProxy*>& Found;
    SphereOverlap(ColliderPick pick, const btCollisionObject* probe, std::vector<ColliderProxy*>& found)
        : Pick(pick), Probe(probe), Found(found)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Only a coarse test: a body's group is the union of its colliders' layers, so Pick.Accept
        // still has to judge the collider that was hit.
        return (uint32_t(proxy->m_collisionFilterGroup) & Pick.Mask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                             int) override
    {
        // Bullet may pass the probe as either side of the contact.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == Probe ? w1 : w0;
        // A positive distance means close but apart; a distance of exactly 0 counts as touching.
        if (cp.getDistance() > 0)
            return 0;
        // Compound children arrive with their own leaf shape, which names its collider.
        auto* c = static_cast<ColliderProxy*>(other->getCollisionShape()->getUserPointer());
        // Without a collider on the wrapper's shape, it is looked up from the object and the child
        // index.
        if (!c)
            c = ColliderOf(other->getCollisionObject(), other->m_index);
        if (Pick.Accept(c))
            Found.push_back(c);
        return 0;
    }
};

} // namespace physicsworld

using namespace physicsworld;

// Holds the Bullet world and the proxies. World keeps pointers to the configuration, dispatcher,
// broadphase and solver, so these are declared before it and destroyed after it. The proxy lists
// come later and go first, once the destructor has taken their objects out of World.
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner, PhysicsLayers layers)
        : Owner(owner), Layers(std::move(layers)), Config(CollisionPools()), Dispatcher(&Config), World(&Dispatcher, &Broadphase, &Solver, &Config)
    {
        World.getPairCache()->setOverlapFilterCallback(&Filter);
        World.setGravity(ToBt(Gravity));
        // Only awake objects get their bounds refreshed each step: Bullet parks static
        // colliders asleep, and ours refresh their bounds themselves when moved (Sync).
        World.setForceUpdateAllAabbs(false);
        // These two callbacks are global to the process, shared by all worlds. ChildLayersCollide
        // keeps no state of its own, so setting them again for a second world changes nothing.
        gCompoundChildShapePairCallback = &ChildLayersCollide;
        gCompoundCompoundChildShapePairCallback = &ChildLayersCollide;
    }

    ~Impl()
    {
        // Joints go first, because removing a constraint touches and wakes the bodies it joins.
        // The owners' pointers are cleared so that behaviours outliving the world do not reach
        // into it.
        for (auto& j : Joints) {
            RemoveConstraint(*j);
            j->Owner->_world = nullptr;
            j->Owner->_proxy = nullptr;
        }
        for (auto& c : Colliders) {
            if (c->Object)
                World.removeRigidBody(c->Object.get());
            c->Owner->_world = nullptr;
            c->Owner->_proxy = nullptr;
        }
        for (auto& b : Bodies) {
            if (b->InWorld)
                World.removeRigidBody(b->Body.get());
            b->Owner->_world = nullptr;
            b->Owner->_proxy = nullptr;
        }
    }

    PhysicsWorld& Owner;
    PhysicsLayers Layers;
    btDefaultCollisionConfiguration Config;
    BoundedDispatcher Dispatcher;
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World;
    LayerFilter Filter;
    Vec3 Gravity{0, -9.81f, 0};

    // Proxies are held by pointer because their addresses must not change when the lists are
    // reordered: behaviours, shapes and Bullet objects point at them directly.
    std::vector<std::unique_ptr<ColliderProxy>> Colliders;
    // Scratch of the queries, kept so that a steady frame's queries do not allocate.
    std::vector<ColliderProxy*> BoxFound, SphereFound;
    RayQuery Query;
    std::vector<std::unique_ptr<BodyProxy>> Bodies;
    std::vector<std::unique_ptr<JointProxy>> Joints;
    // Shapes replaced since the last sync; bodies may point at them until rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> Retired;
    // Plain pointers into Bodies, which may dangle after a body leaves. OrderDirty is set at that
    // moment, and WriteBack, the only reader, refills the list before using it.
    std::vector<BodyProxy*> WriteOrder; // parents before children
    bool OrderDirty = true;
    // While true, queries skip the sync. Whatever changes the simulated set or the filters has to
    // clear it.
    bool Synced = false; // nothing registered or stepped since the last sync of this frame
    float StepDt = 0.02f; // last fixed step: drag and joint break thresholds depend on it
    ContactTracker Contacts;

    // ---- registration ------------------------------------------------------------------

    template <class Proxy>
    static void SwapRemove(std::vector<std::unique_ptr<Proxy>>& list, Proxy* p)
    {
        // Fills the gap with the last element: removing index 1 of four moves the one at index 3
        // there and sets its Index to 1. The list order changes, and the proxy is destroyed here,
        // so callers must be done with it.
        size_t i = p->Index;
        if (i + 1 != list.size()) {
            std::swap(list[i], list.back());
            list[i]->Index = i;
        }
        list.pop_back();
    }

    // Registering twice does nothing. No Bullet object is made yet; the next sync reads the fields
    // as they are then, so values set after enabling still count.
    void Register(Collider& c)
    {
        if (c._proxy)
            return;
        auto p = std::make_unique<ColliderProxy>();
        p->Owner = &c;
        p->Id = c.Id();
        p->Index = Colliders.size();
        c._proxy = p.get();
        c._world = &Owner;
        Colliders.push_back(std::move(p));
        Synced = false;
    }

    void Unregister(Collider& c)
    {
        ColliderProxy* p = c._proxy;
        if (!p)
            return;
        // Must come before the proxy is destroyed: it takes the collider out of its body's list
        // and hands over the shape, which the body's Bullet shape may still use.
        Detach(*p);
        c._proxy = nullptr;
        c._world = nullptr;
        SwapRemove(Colliders, p);
        Synced = false;
    }

    void Register(Rigidbody& r)
    {
        if (r._proxy)
            return;
        auto b = std::make_unique<BodyProxy>();
        b->Owner = &r;
        b->Index = Bodies.size();
        r._proxy = b.get();
        r._world = &Owner;
        Bodies.push_back(std::move(b));
        // Colliders below may now belong to this body rather than to one further up.
        r.GetSceneObject().ForEachBehaviourInChildren<Collider>([](Collider& c) {
            if (c._proxy)
                c._proxy->NeedsAssign = true;
        });
        OrderDirty = true;
        Synced = false;
    }

    // `walk`: look through the body's hierarchy for colliders it suspended; not from a
    // destructor, where the hierarchy may be half gone (every collider is re-resolved then).
    void Unregister(Rigidbody& r, bool walk = true)
    {
        BodyProxy* b = r._proxy;
        if (!b)
            return;
        if (b->Body) { // kept for when the body comes back
            r._velocity = ToVec3(b->Body->getLinearVelocity());
            r._angularVelocity = ToVec3(b->Body->getAngularVelocity());
        }
        // Only the constraints go; the joints stay registered, and SyncJoints connects them again
        // once the body is back.
        for (auto& j : Joints)
            if (j->A == b || j->B == b)
                RemoveConstraint(*j);
        // Its colliders keep their shapes but lose their body. With NeedsAssign set, the next sync
        // gives them to a body further up, makes them static, or suspends them if this body is
        // merely disabled.
        for (ColliderProxy* c : b->Colliders) {
            if (c->Object) {
                RemoveObject(*c->Object, false);
                c->Object.reset();
            }
            c->Body = nullptr;
            c->ChildIndex = -1;
            c->NeedsAssign = true;
        }
        // Colliders under a body that is only disabled leave with it; the next sync sees that.
        if (walk) {
            r.GetSceneObject().ForEachBehaviourInChildren<Collider>([](Collider& c) {
                if (c._proxy)
                    c._proxy->NeedsAssign = true;
            });
        } else {
            for (auto& c : Colliders)
                c->NeedsAssign = true;
        }
        // The body has to leave the world before SwapRemove destroys it together with its compound
        // shape.
        if (b->InWorld)
            RemoveObject(*b->Body, true);
        r._proxy = nullptr;
        r._world = nullptr;
        SwapRemove(Bodies, b);
        OrderDirty = true;
        Synced = false;
    }

    void Register(Joint& j)
    {
        if (j._proxy)
            return;
        auto p = std::make_unique<JointProxy>();
        p->Owner = &j;
        p->Index = Joints.size();
        j._proxy = p.get();
        j._world = &Owner;
        Joints.push_back(std::move(p));
        Synced = false;
    }

    void Unregister(Joint& j)
    {
        JointProxy* p = j._proxy;
        if (!p)
            return;
        RemoveConstraint(*p);
        j._proxy = nullptr;
        j._world = nullptr;
        SwapRemove(Joints, p);
        Synced = false;
    }

    // ---- Bullet objects ----------------------------------------------------------------

    void WakeAround(const btVector3& lo, const btVector3& hi)
    {
        Waker waker;
        // The box is widened by 0.05 on each side, so a body resting with a small gap is found
        // too.
        Broadphase.aabbTest(lo - btVector3(0.05f, 0.05f, 0.05f), hi + btVector3(0.05f, 0.05f, 0.05f), waker);
    }

    // Removes an object; bodies resting on it wake up so they do not hang in the air.
    void RemoveObject(btRigidBody& o, bool wake)
    {
        // The bounds are copied first because removal frees the broadphase proxy that holds them.
        // Waking comes after removal, so the object does not find itself.
        btVector3 lo(0, 0, 0), hi(0, 0, 0);
        bool hadProxy = o.getBroadphaseHandle() != nullptr;
        if (hadProxy) {
            lo = o.getBroadphaseHandle()->m_aabbMin;
            hi = o.getBroadphaseHandle()->m_aabbMax;
        }
        World.removeRigidBody(&o);
        if (wake && hadProxy)
            WakeAround(lo, hi);
    }

    // Wakes both bodies, since a sleeping one would otherwise stay hanging where the joint held
    // it. Clearing A, B and Connected leaves the proxy ready for SyncJoints to connect anew. Does
    // nothing if there is no constraint; B is null for a joint to the world.
    void RemoveConstraint(JointProxy& j)
    {
        if (!j.Constraint)
            return;
        World.removeConstraint(j.Constraint.get());
        if (j.A && j.A->Body)
            j.A->Body->activate(true);
        if (j.B && j.B->Body)
            j.B->Body->activate(true);
        j.Constraint.reset();
        j.A = j.B = nullptr;
        j.Connected = nullptr;
    }

    // Keeps a replaced shape alive until the end of Sync. By then the bodies and objects that
    // pointed at it have been given their new shape.
    void Retire(std::unique_ptr<btCollisionShape> shape)
    {
        if (shape)
            Retired.push_back(std::move(shape));
    }

    // Leaves whatever the collider was part of: its own object, or its body's compound.
    void Detach(ColliderProxy& p)
    {
        if (p.Object) {
            // Nothing rests on a trigger, so removing one wakes nobody.
            RemoveObject(*p.Object, !p.Trigger);
            p.Object.reset();
        }
        if (p.Body) {
            auto& list = p.Body->Colliders;
            list.erase(std::remove(list.begin(), list.end(), &p), list.end());
            p.Body->Dirty = true;
            p.Body = nullptr;
            Retire(std::move(p.Shape)); // the body's shape still points at it until rebuilt
        }
        p.ChildIndex = -1;
        p.Suspended = false;
    }

    struct OwnerResult {
        BodyProxy* Body = nullptr;
        bool Suspended = false;
    };

    // Nearest body on the collider's object or an ancestor; a disabled one suspends it.
    OwnerResult ResolveOwner(const Collider& c) const
    {
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
            for (const auto& behaviour : t->GetSceneObject().Behaviours()) {
                auto* r = dynamic_cast<Rigidbody*>(behaviour.get());
                // A body that is being destroyed is passed over and the search goes on upwards. A
                // disabled one ends the search: its colliders wait for it rather than joining an
                // enabled body higher in the hierarchy.
                if (!r || !Usable(*r))
                    continue;
                // A body registered with another world counts as absent here, so the collider is
                // suspended.
                if (r->_proxy && r->_world == &Owner)
                    return {r->_proxy, false};
                return {nullptr, true};
            }
        return {};
    }

    void Assign(ColliderProxy& p)
    {
        p.NeedsAssign = false;
        OwnerResult owner = ResolveOwner(*p.Owner);
        // A new proxy has no body, no object and is not suspended, which looks just like a static
        // collider already in place. This flag tells the two apart, so that the early return is
        // taken only for a collider already settled with the same owner.
        bool placed = p.Body || p.Suspended || p.Object;
        if (placed && owner.Body == p.Body && owner.Suspended == p.Suspended)
            return;
        Detach(p);
        p.Body = owner.Body;
        p.Suspended = owner.Suspended;
        p.Version = 0; // take the pose in afresh
        if (p.Body) {
            p.Body->Colliders.push_back(&p);
            p.Body->Dirty = true;
        }
    }

    // Makes the Bullet shape for a description at a world scale, and records both so that
    // SyncCollider can tell when they change. The volume is kept too, because Rebuild and Inertia
    // share out mass by it. Negative sizes and scales count by their absolute value.
    void BuildShape(ColliderProxy& p, const ColliderShape& d, const Vec3& scale)
    {
        Vec3 s = glm::abs(scale);
        std::unique_ptr<btCollisionShape> shape;
        switch (d.Kind) {
        case ShapeKind::Box: {
            // Bullet takes half extents: size (2, 1, 1) at scale (1, 3, 0) gives (1, 1.5, 0.0001).
            Vec3 half = glm::max(glm::abs(d.Size) * s * 0.5f, Vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // The margin shrinks with thin boxes: a smallest half extent of 0.05 gives 0.01
            // instead of 0.04.
            box->setMargin(std::min(0.04f, 0.2f * smallest)); // the margin lies inside a box
            p.Volume = 8.0f * half.x * half.y * half.z;
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere: {
            // A sphere cannot be stretched, so the largest axis of the scale decides. The constant
            // in the volume is 4/3 pi.
            float r = std::max(std::abs(d.Radius) * std::max({s.x, s.y, s.z}), kMinExtent);
            shape = std::make_unique<btSphereShape>(r);
            p.Volume = 4.18879f * r * r * r;
            break;
        }
        case ShapeKind::Capsule: {
            int axis = std::clamp(d.Direction, 0, 2);
            float along = s[axis];
            // The length scales with the capsule's own axis, the radius with the larger of the
            // other two. Bullet wants the length between the cap centres: radius 0.5, height 2 and
            // direction 1 at scale (1, 2, 3) give radius 1.5, height 4 and cylinder 1. A height
            // below two radii is raised, leaving a sphere.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::max(std::abs(d.Radius) * across, kMinExtent);
            float height = std::max(std::abs(d.Height) * along, 2.0f * r);
            float cylinder = height - 2.0f * r;
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            p.Volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
            break;
        }
        }
        // Lets contact callbacks and the child layer test get from a leaf shape to its collider.
        shape->setUserPointer(&p);
        // The old shape is retired rather than freed, since an object or compound may point at it
        // until it is updated.
        Retire(std::move(p.Shape));
        p.Shape = std::move(shape);
        p.Desc = d;
        p.Scale = scale;
    }

    // World pose of the shape's centre.
    static btTransform ShapePose(const ColliderProxy& p)
    {
        // The centre goes through the full matrix, scale included: a centre of (1, 0, 0) at scale
        // 2 lies 2 units out. The pose itself carries no scale, as that is already built into the
        // shape.
        const Transform& t = p.Owner->GetTransform();
        Vec3 centre = Vec3(t.LocalToWorld() * Vec4(p.Desc.Center, 1.0f));
        return ToBt(centre, t.Rotation());
    }

    void MakeStaticObject(ColliderProxy& p)
    {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p.Shape.get());
        info.m_friction = kFriction;
        auto o = std::make_unique<btRigidBody>(info);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (p.Trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // The flags are set before the object enters the world, because LayerFilter reads them
        // when pairs are formed.
        o->setCollisionFlags(flags);
        btTransform pose = ShapePose(p);
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        o->setUserPointer(&p);
        o->setUserIndex(ColliderObject);
        World.addRigidBody(o.get(), p.Group, p.Mask);
        // Needs the broadphase handle, which exists only after adding. Sleeping bodies that the
        // new solid meets have to react to it.
        if (!p.Trigger)
            WakeAround(o->getBroadphaseHandle()->m_aabbMin, o->getBroadphaseHandle()->m_aabbMax);
        p.Object = std::move(o);
    }

    // A trigger collider of a body rides along as its own object without contact response.
    void MakeAttachedTrigger(BodyProxy& b, ColliderProxy& c)
    {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.Shape.get());
        auto o = std::make_unique<btRigidBody>(info);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Kept awake because only awake objects get their bounds refreshed each step.
        o->forceActivationState(DISABLE_DEACTIVATION);
        o->setUserPointer(&c);
        o->setUserIndex(ColliderObject);
        // The body's Bullet pose is at its centre of mass, so the offset is measured from there: a
        // trigger at local height 2 on a body with its centre at 0.5 sits 1.5 above the pose.
        btTransform pose = b.Body->getWorldTransform() * ToBt(c.LocalPosition - b.CenterOfMass, c.LocalRotation);
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        World.addRigidBody(o.get(), c.Group, c.Mask);
        c.Object = std::move(o);
    }

    void UpdateAttachedTriggers(BodyProxy& b)
    {
        // Among a body's colliders only triggers have an object of their own; solids are part of
        // the body's shape. Called after the body has been placed, as Bullet does not move these
        // objects along with it.
        for (ColliderProxy* c : b.Colliders)
            if (c->Object) {
                btTransform pose = b.Body->getWorldTransform() * ToBt(c->LocalPosition - b.CenterOfMass, c->LocalRotation);
                c->Object->setWorldTransform(pose);
                c->Object->setInterpolationWorldTransform(pose);
            }
    }

    void ApplyDamping(BodyProxy& b)
    {
        // Bullet scales velocity by (1 - d)^dt per step; choose d so the factor is 1 / (1 + drag * dt).
        auto damping = [&](float drag) {
            // Written this way so that NaN also counts as no drag.
            if (!(drag > 0))
                return 0.0f;
            // Example: drag 1 at a step of 0.02 should scale velocity by 1 / 1.02 = 0.9804. That
            // to the power 50 is about 0.372, so d is about 0.628, and Bullet's 0.372^0.02 gives
            // 0.9804 again. The result depends on StepDt, so a new step length requires this to
            // run again.
            float perStep = 1.0f / (1.0f + drag * StepDt);
            return std::clamp(1.0f - std::pow(perStep, 1.0f / StepDt), 0.0f, 1.0f);
        };
        b.Body->setDamping(damping(b.Applied.Drag), damping(b.Applied.AngularDrag));
    }

    static BodySettings ReadSettings(const Rigidbody& r)
    {
        // Sync compares this with the values last applied to decide on a rebuild, so a setting
        // left out here would not take effect when it changes.
        return {r.Mass, r.IsKinematic, r.UseGravity, r.Drag, r.AngularDrag, r.Constraints};
    }

    // Three cases: no solids, a single shape used directly, or a compound. Bullet takes only a
    // diagonal about the body's axes, so the compound's off-diagonal terms are dropped.
    btVector3 Inertia(const BodyProxy& b, float mass) const
    {
        btVector3 inertia(0, 0, 0);
        if (b.Solids.empty()) {
            float i = mass / 6.0f; // a unit cube
            return {i, i, i};
        }
        if (!b.Compound) {
            b.Solids.front()->Shape->calculateLocalInertia(mass, inertia);
            return inertia;
        }
        // Sum of the children about the centre of mass (parallel axes); the diagonal is kept.
        float volume = 0;
        for (const ColliderProxy* c : b.Solids)
            volume += c->Volume;
        glm::mat3 total(0.0f);
        for (const ColliderProxy* c : b.Solids) {
            // Mass is shared out by volume: 8 over volumes 1 and 3 gives 2 and 6. With no volume
            // at all the shares are equal.
            float m = volume > 0 ? mass * c->Volume / volume : mass / float(b.Solids.size());
            btVector3 local(0, 0, 0);
            c->Shape->calculateLocalInertia(m, local);
            glm::mat3 r = glm::mat3_cast(c->LocalRotation);
            glm::mat3 diag(0.0f);
            diag[0][0] = local.x();
            diag[1][1] = local.y();
            diag[2][2] = local.z();
            Vec3 d = c->LocalPosition - b.CenterOfMass;
            // The child's inertia is turned into the body's axes, then the term for its distance
            // from the centre of mass is added.
            total += r * diag * glm::transpose(r) + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        }
        // The floor keeps the inverse inertia finite.
        return {std::max(total[0][0], 1e-9f), std::max(total[1][1], 1e-9f), std::max(total[2][2], 1e-9f)};
    }

    // Takes the body out of the world, lays out its colliders afresh, updates shape, mass, flags
    // and velocity, and adds it again with the new filters. The btRigidBody itself is reused after
    // the first time, so its velocity survives and constraints that refer to it stay valid.
    void Rebuild(BodyProxy& b)
    {
        Rigidbody& r = *b.Owner;
        const Transform& t = r.GetTransform();
        if (b.InWorld) {
            // Nothing is woken, as the body comes back at the end of this method.
            RemoveObject(*b.Body, false);
            b.InWorld = false;
        }
        for (ColliderProxy* c : b.Colliders)
            if (c->Object) {
                RemoveObject(*c->Object, false);
                c->Object.reset();
            }
        // Sorting by id makes the child order independent of the order in which colliders were
        // attached.
        std::sort(b.Colliders.begin(), b.Colliders.end(), [](auto* x, auto* y) { return x->Id < y->Id; });

        Vec3 bodyPosition = t.Position();
        Quat bodyRotation = t.Rotation();
        Quat inverse = glm::conjugate(bodyRotation);
        b.Solids.clear();
        float volume = 0;
        Vec3 weighted(0);
        for (ColliderProxy* c : b.Colliders) {
            if (!c->Shape)
                BuildShape(*c, c->Owner->Shape(), c->Owner->GetTransform().LossyScale());
            const Transform& ct = c->Owner->GetTransform();
            Vec3 centre = Vec3(ct.LocalToWorld() * Vec4(c->Desc.Center, 1.0f));
            // Relative to the object's origin, in the body's rotation but in world units, so the
            // parent's scale is already included.
            c->LocalPosition = inverse * (centre - bodyPosition);
            c->LocalRotation = glm::normalize(inverse * ct.Rotation());
            c->ChildIndex = -1;
            if (!c->Trigger) {
                // The index in Solids is also the index of the compound's child, since children
                // are added in this order below.
                c->ChildIndex = int(b.Solids.size());
                b.Solids.push_back(c);
                weighted += c->LocalPosition * c->Volume;
                volume += c->Volume;
            }
        }
        // Mean of the solids' centres weighted by volume: volume 1 at x = 0 and volume 3 at x = 4
        // give x = 3. Triggers have no part in it, and a body without solids uses its origin.
        b.CenterOfMass = volume > 0 ? weighted / volume : Vec3(0);

        Retire(std::move(b.Compound));
        btCollisionShape* shape = nullptr;
        // With one solid the centre of mass is that solid's centre, so in practice the rotation
        // decides. An unrotated shape is used directly, without the cost of a compound; ChildIndex
        // -1 marks that.
        if (b.Solids.size() == 1 && NearlyEqual(b.Solids[0]->LocalRotation, Quat(1, 0, 0, 0), 1e-6f)
            && glm::length(b.Solids[0]->LocalPosition - b.CenterOfMass) < 1e-6f) {
            shape = b.Solids[0]->Shape.get();
            b.Solids[0]->ChildIndex = -1;
        } else if (!b.Solids.empty()) {
            b.Compound = std::make_unique<btCompoundShape>(true, int(b.Solids.size()));
            for (ColliderProxy* c : b.Solids)
                b.Compound->addChildShape(ToBt(c->LocalPosition - b.CenterOfMass, c->LocalRotation), c->Shape.get());
            shape = b.Compound.get();
        } else {
            // Bullet needs a shape even for a body with no solid collider.
            if (!b.Empty)
                b.Empty = std::make_unique<btEmptyShape>();
            shape = b.Empty.get();
        }

        BodySettings s = ReadSettings(r);
        b.Applied = s;
        float mass = s.Kinematic ? 0.0f : std::max(s.Mass, kMinMass);
        btVector3 inertia = s.Kinematic ? btVector3(0, 0, 0) : Inertia(b, mass);
        bool fresh = !b.Body;
        if (fresh) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_friction = kFriction;
            b.Body = std::make_unique<btRigidBody>(info);
            b.Body->setUserPointer(&b);
            b.Body->setUserIndex(BodyObject);
            b.Body->setSleepingThresholds(kLinearSleep, kAngularSleep);
        } else {
            b.Body->setCollisionShape(shape);
            b.Body->setMassProps(mass, inertia);
        }
        btRigidBody& body = *b.Body;
        // Bullet marks a body of zero mass as static by itself. Both flags are cleared so that a
        // kinematic body is not static as well, and one that turned dynamic is neither.
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (s.Kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);

        btTransform pose = ToBt(bodyPosition + bodyRotation * b.CenterOfMass, bodyRotation);
        body.setWorldTransform(pose);
        // Both poses are set so that Bullet does not read the placement as a movement and derive a
        // velocity from it.
        body.setInterpolationWorldTransform(pose);

        // A factor of 0 stops motion on that axis, 1 leaves it free.
        auto freeOf = [&](RigidbodyConstraints flag) { return HasAny(s.Constraints, flag) ? 0.0f : 1.0f; };
        btVector3 linear(freeOf(RigidbodyConstraints::FreezePositionX), freeOf(RigidbodyConstraints::FreezePositionY),
                         freeOf(RigidbodyConstraints::FreezePositionZ));
        btVector3 angular(freeOf(RigidbodyConstraints::FreezeRotationX), freeOf(RigidbodyConstraints::FreezeRotationY),
                          freeOf(RigidbodyConstraints::FreezeRotationZ));
        body.setLinearFactor(linear);
        body.setAngularFactor(angular);
        body.updateInertiaTensor();
        ApplyDamping(b);

        if (s.Kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            // A new Bullet body starts with the velocity kept in the Rigidbody, for instance from
            // before it was disabled; a reused one goes on with its own. The factors strip motion
            // on frozen axes: (3, 2, 0) with y frozen becomes (3, 0, 0).
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else if (fresh) {
            body.setLinearVelocity(ToBt(r._velocity) * linear);
            body.setAngularVelocity(ToBt(r._angularVelocity) * angular);
        } else {
            body.setLinearVelocity(body.getLinearVelocity() * linear);
            body.setAngularVelocity(body.getAngularVelocity() * angular);
        }

        // The broadphase sees the body as on all of its solids' layers. Without solids both stay
        // 0, so the body pairs with nothing, while its triggers have filters of their own.
        int group = 0, mask = 0;
        for (ColliderProxy* c : b.Solids) {
            group |= c->Group;
            mask |= c->Mask;
        }
        World.addRigidBody(&body, group, mask);
        // After adding: the world sets its gravity on bodies that take it.
        if (s.Gravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(Gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        if (s.Kinematic) {
            // Forced, because the ordinary setter does not leave the DISABLE_DEACTIVATION state,
            // which a body that was kinematic still has.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        b.InWorld = true;

        for (ColliderProxy* c : b.Colliders) {
            // Triggers are made last, as their pose is taken from the body placed above.
            if (c->Trigger)
                MakeAttachedTrigger(b, *c);
            c->Version = c->Owner->GetTransform().Version();
        }
        b.Version = t.Version();
        b.Dirty = false;
        // A rebuild may follow a change of parent, which alters the write order.
        OrderDirty = true;
    }

    // The transform was set from outside: the body goes there, keeping its velocity.
    void Teleport(BodyProxy& b)
    {
        // Only the pose changes here, so the body's shape, mass and contacts setup stay. Runs when
        // the transform's version differs from the one stored at the last write or sync.
        const Transform& t = b.Owner->GetTransform();
        Quat rotation = t.Rotation();
        btTransform pose = ToBt(t.Position() + rotation * b.CenterOfMass, rotation);
        b.Body->setWorldTransform(pose);
        b.Body->setInterpolationWorldTransform(pose);
        b.Body->activate(true);
        // Refreshes the bounds at once, so queries before the next step find the body at its new
        // place.
        World.updateSingleAabb(b.Body.get());
        UpdateAttachedTriggers(b);
        b.Version = t.Version();
        OrderDirty = true; // it may have a new parent
    }

    // ---- sync --------------------------------------------------------------------------

    void DropLeavers()
    {
        // Leavers are collected first because Unregister reorders the list being walked. Joints go
        // before bodies, and bodies before colliders, so colliders left behind by a body are
        // already marked for a new owner when SyncCollider runs.
        std::vector<Joint*> joints;
        for (auto& j : Joints)
            if (!Participates(*j->Owner))
                joints.push_back(j->Owner);
        for (Joint* j : joints)
            Unregister(*j);
        std::vector<Rigidbody*> bodies;
        for (auto& b : Bodies)
            if (!Participates(*b->Owner))
                bodies.push_back(b->Owner);
        for (Rigidbody* r : bodies)
            Unregister(*r);
        std::vector<Collider*> colliders;
        for (auto& c : Colliders)
            if (!Participates(*c->Owner))
                colliders.push_back(c->Owner);
        for (Collider* c : colliders)
            Unregister(*c);
    }

    // Brings one collider up to date: its owner first, then filter and shape, then the Bullet
    // side. A collider with a body only marks that body dirty, so several changes lead to a single
    // rebuild; one without a body has its own static object, handled here.
    void SyncCollider(ColliderProxy& p)
    {
        Collider& c = *p.Owner;
        const Transform& t = c.GetTransform();
        uint64_t version = t.Version();
        bool moved = version != p.Version;
        if (moved && !p.NeedsAssign) { // possibly re-parented under another body
            OwnerResult owner = ResolveOwner(c);
            p.NeedsAssign = owner.Body != p.Body || owner.Suspended != p.Suspended;
        }
        if (p.NeedsAssign) {
            Assign(p);
            // Assign sets the version to 0 when the owner changed, so the pose is read again even
            // though the transform did not move.
            moved = moved || p.Version == 0;
        }
        // A suspended collider has no Bullet object. Enabling the body marks it for assignment and
        // brings it back.
        if (p.Suspended) {
            p.Version = version;
            return;
        }

        ColliderShape desc = c.Shape();
        int layer = std::clamp(c.GetSceneObject().Layer(), 0, PhysicsLayers::Count - 1);
        bool trigger = c.IsTrigger;
        Vec3 scale = (moved || !p.Shape) ? t.LossyScale() : p.Scale;
        // The tolerance grows with the scale, about 1.7e-5 for (1, 1, 1), so that rounding in the
        // computed world scale does not rebuild the shape of something that merely turns.
        bool reshape = !p.Shape || !(desc == p.Desc) || !NearlyEqual(scale, p.Scale, 1e-5f * std::max(1.0f, glm::length(p.Scale)));
        // SetLayerCollision sets Layer to -1, which no clamped layer equals, to get the mask read
        // again here.
        bool refilter = layer != p.Layer || trigger != p.Trigger;
        if (refilter) {
            p.Layer = layer;
            p.Trigger = trigger;
            p.Group = LayerBit(layer);
            p.Mask = int(Layers.CollisionMask(layer));
        }
        if (reshape)
            BuildShape(p, desc, scale);

        if (p.Body) {
            BodyProxy& b = *p.Body;
            if (reshape || refilter)
                b.Dirty = true;
            else if (moved && !b.Dirty && &c.GetSceneObject() != &b.Owner->GetSceneObject()) {
                // A child collider moved within its body: the compound changes.
                const Transform& bt = b.Owner->GetTransform();
                // Moving the whole body also changes the child's version, so the local pose is
                // compared: unchanged means the collider just rode along. A collider on the body's
                // own object is skipped, as it can shift within the body only through a change of
                // scale, which reshapes it.
                Quat inverse = glm::conjugate(bt.Rotation());
                Vec3 local = inverse * (Vec3(t.LocalToWorld() * Vec4(p.Desc.Center, 1.0f)) - bt.Position());
                Quat localRotation = glm::normalize(inverse * t.Rotation());
                if (!NearlyEqual(local, p.LocalPosition, 1e-5f) || !NearlyEqual(localRotation, p.LocalRotation, 1e-6f))
                    b.Dirty = true;
            }
        } else if (!p.Object) {
            MakeStaticObject(p);
        } else {
            btRigidBody& o = *p.Object;
            if (reshape || refilter) {
                // Removing and adding again drops the old contacts and forms pairs under the new
                // filter and contact flags.
                RemoveObject(o, true);
                o.setCollisionShape(p.Shape.get());
                int flags = btCollisionObject::CF_STATIC_OBJECT;
                if (p.Trigger)
                    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                o.setCollisionFlags(flags);
                World.addRigidBody(&o, p.Group, p.Mask);
            }
            if (moved || reshape) {
                // The old bounds are copied before the update overwrites them.
                btVector3 lo = o.getBroadphaseHandle()->m_aabbMin, hi = o.getBroadphaseHandle()->m_aabbMax;
                btTransform pose = ShapePose(p);
                o.setWorldTransform(pose);
                o.setInterpolationWorldTransform(pose);
                World.updateSingleAabb(&o);
                if (!p.Trigger) { // whatever rested on it or is now in its way wakes up
                    WakeAround(lo, hi);
                    WakeAround(o.getBroadphaseHandle()->m_aabbMin, o.getBroadphaseHandle()->m_aabbMax);
                }
            }
        }
        p.Version = version;
    }

    // Decides for each joint which bodies it should hold now, drops a constraint that no longer
    // matches and connects where one is missing. Runs after the bodies are rebuilt, since it needs
    // them in the world and in place.
    void SyncJoints()
    {
        for (auto& jp : Joints) {
            JointProxy& j = *jp;
            Joint& joint = *j.Owner;
            Rigidbody* own = nullptr;
            // Only the joint's own object is searched, not its ancestors as for colliders.
            for (const auto& behaviour : joint.GetSceneObject().Behaviours())
                if (auto* r = dynamic_cast<Rigidbody*>(behaviour.get()); r && Usable(*r)) {
                    own = r;
                    break;
                }
            BodyProxy* a = own && own->_proxy && own->_proxy->InWorld ? own->_proxy : nullptr;
            BodyProxy* b = nullptr;
            // An empty reference means the world. A reference whose body is gone or not simulated
            // is not empty, so it leaves the joint unavailable instead of pinning it to the world.
            bool toWorld = joint.ConnectedBody.IsEmpty();
            bool available = toWorld;
            if (!toWorld)
                if (Rigidbody* other = joint.ConnectedBody.Get(); other && Usable(*other) && other->_proxy && other->_proxy->InWorld) {
                    b = other->_proxy;
                    available = true;
                }
            const void* connected = joint.ConnectedBody.Identity();
            // A new target for ConnectedBody shows as a different proxy or identity; the old
            // constraint goes and a new one is made in the same pass.
            if (j.Constraint && (j.A != a || j.B != b || j.Connected != connected || !available))
                RemoveConstraint(j);
            // A joint whose ConnectedBody is its own body is left unconnected.
            if (!j.Constraint && a && available && a != b)
                Connect(j, *a, b);
            if (!own && !j.Warned) {
                Log::Warningf("{} on '{}' has no Rigidbody on its object and holds nothing", joint.TypeName(),
                              joint.GetSceneObject().Name());
                j.Warned = true;
            }
        }
    }

    // Places one world frame at the anchor and expresses it in both bodies' frames. The two
    // coincide at this moment, so the joint starts without pulling; it holds the bodies as they
    // stand now.
    void Connect(JointProxy& j, BodyProxy& a, BodyProxy* b)
    {
        Joint& joint = *j.Owner;
        const Transform& t = joint.GetTransform();
        Vec3 anchor = t.TransformPoint(joint.Anchor);
        Quat rotation = FrameRotation(t.TransformDirection(joint.PrimaryAxis()), t.TransformDirection(joint.SecondaryAxis()));
        btTransform frame = ToBt(anchor, rotation);
        btTransform frameA = a.Body->getWorldTransform().inverse() * frame;
        btRigidBody& bodyB = b ? *b->Body : btTypedConstraint::getFixedBody();
        // The fixed body stands for the world, so the world frame is used as it is.
        btTransform frameB = b ? b->Body->getWorldTransform().inverse() * frame : frame;
        std::unique_ptr<btTypedConstraint> constraint = joint.MakeConstraint(*a.Body, bodyB, frameA, frameB);
        if (!constraint)
            return;
        // Bullet compares impulses per step, not forces: a BreakForce of 500 at a step of 0.02
        // becomes 10. With an infinite force Bullet's own threshold stays.
        if (std::isfinite(joint.BreakForce))
            constraint->setBreakingImpulseThreshold(std::max(joint.BreakForce, 0.0f) * StepDt);
        // The second argument switches collisions between the joined bodies off, hence the
        // negation.
        World.addConstraint(constraint.get(), !joint.EnableCollision);
        a.Body->activate(true);
        if (b)
            b->Body->activate(true);
        j.Constraint = std::move(constraint);
        j.A = &a;
        j.B = b;
        j.Connected = joint.ConnectedBody.Identity();
    }

    // The order matters: leavers go first so nothing below works on them, colliders before bodies
    // because they mark bodies dirty, joints after bodies because they need them placed. Retired
    // shapes are freed only once every dirty body has its new shape.
    void Sync()
    {
        DropLeavers();
        for (size_t i = 0; i < Colliders.size(); ++i)
            SyncCollider(*Colliders[i]);
        for (auto& bp : Bodies) {
            BodyProxy& b = *bp;
            if (!(ReadSettings(*b.Owner) == b.Applied))
                b.Dirty = true;
            if (b.Dirty)
                Rebuild(b);
            else if (b.Owner->GetTransform().Version() != b.Version)
                Teleport(b);
        }
        SyncJoints();
        Retired.clear();
        Synced = true;
    }

    void EnsureSynced()
    {
        // Several queries in a row pay for one sync.
        if (Synced)
            return;
        Sync();
        World.updateAabbs(); // bodies moved by the last step
    }

    // ---- the step ----------------------------------------------------------------------

    void ApplyMovesAndForces(float dt)
    {
        for (auto& bp : Bodies) {
            BodyProxy& b = *bp;
            Rigidbody& r = *b.Owner;
            if (!b.InWorld)
                continue;
            btRigidBody& body = *b.Body;
            if (r._movePosition || r._moveRotation) {
                const btTransform& now = body.getWorldTransform();
                Quat current = ToQuat(now.getRotation());
                // A target may give only one of the two; the other keeps its present value. The
                // position is that of the object's origin, so a rotation alone turns the body
                // about its origin and shifts the centre of mass: the old rotation is used to find
                // the origin, the new one to place the centre.
                Quat rotation = r._moveRotation ? glm::normalize(*r._moveRotation) : current;
                Vec3 position = r._movePosition ? *r._movePosition : ToVec3(now.getOrigin()) - current * b.CenterOfMass;
                btTransform pose = ToBt(position + rotation * b.CenterOfMass, rotation);
                body.setWorldTransform(pose);
                if (!b.Applied.Kinematic) { // kinematic bodies keep the old pose: Bullet derives their velocity
                    body.setInterpolationWorldTransform(pose);
                    // Placed, not moved: drawn from here, not swept from the old pose.
                    b.StepStartPosition = position;
                    b.StepStartRotation = rotation;
                }
                body.activate(true);
                // Makes WriteBack store the pose even for a kinematic or sleeping body.
                b.MovedByTarget = true;
                r._movePosition.reset();
                r._moveRotation.reset();
            }
            if (!r._pending.Any)
                continue;
            // Cleared before the kinematic test, so forces queued on a kinematic body are dropped
            // rather than saved for later. A body not in the world is skipped above and keeps its
            // queue.
            Rigidbody::Pending p = r._pending;
            r._pending = {};
            if (b.Applied.Kinematic)
                continue;
            body.activate(true);
            btVector3 linear = body.getLinearFactor(), angular = body.getAngularFactor();
            // Force is left for Bullet to integrate over the step; the other modes change velocity
            // now. With mass 2 and dt 0.02, a value of 10 gives 0.1 as Force, 0.2 as Acceleration,
            // 5 as Impulse and 10 as VelocityChange. The Apply calls respect the frozen axes
            // themselves; the direct velocity changes need the factors written out.
            body.applyCentralForce(ToBt(p.Force));
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(p.Acceleration * dt + p.VelocityChange) * linear
                                   + ToBt(p.Impulse) * body.getInvMass() * linear);
            body.applyTorque(ToBt(p.Torque));
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(p.AngularAcceleration * dt + p.AngularVelocityChange) * angular
                                    + body.getInvInertiaTensorWorld() * ToBt(p.AngularImpulse) * angular);
        }
    }

    void BreakJoints()
    {
        // Bullet disables a constraint whose impulse passed the threshold. The joints are
        // destroyed after the loop, because destroying may unregister and reorder Joints, and they
        // are held by Ref because destroying one may take another with it.
        std::vector<Ref<Joint>> broken;
        for (auto& j : Joints)
            if (j->Constraint && !j->Constraint->isEnabled()) {
                RemoveConstraint(*j);
                broken.emplace_back(j->Owner);
            }
        for (auto& j : broken)
            if (Joint* joint = j.Get()) {
                Log::Debugf("{} on '{}' broke", joint->TypeName(), joint->GetSceneObject().Name());
                joint->Destroy();
            }
    }

    void WriteBack()
    {
        // The number of ancestors gives the order. Writing a parent moves its children, so a child
        // body has to be written after it for its own pose to stand.
        if (OrderDirty) {
            WriteOrder.clear();
            for (auto& b : Bodies) {
                int depth = 0;
                for (const Transform* t = b->Owner->GetTransform().Parent(); t; t = t->Parent())
                    ++depth;
                b->Depth = depth;
                WriteOrder.push_back(b.get());
            }
            // Parents first, else in body order (a stable sort would allocate).
            std::sort(WriteOrder.begin(), WriteOrder.end(),
                      [](auto* x, auto* y) { return x->Depth != y->Depth ? x->Depth < y->Depth : x->Index < y->Index; });
            OrderDirty = false;
        }
        for (BodyProxy* b : WriteOrder) {
            b->Written = false;
            if (!b->InWorld)
                continue;
            // Awake before the step or after it: a body that fell asleep during the step still
            // gets its final pose written, and so does one that was woken by it.
            bool moving = !b->Applied.Kinematic && (b->ActiveBeforeStep || b->Body->isActive());
            if (moving || b->MovedByTarget) {
                const btTransform& pose = b->Body->getWorldTransform();
                Quat rotation = ToQuat(pose.getRotation());
                // Back from the centre of mass to the object's origin.
                b->Owner->GetTransform().SetPositionAndRotation(ToVec3(pose.getOrigin()) - rotation * b->CenterOfMass, rotation);
                b->Written = true;
            }
            b->MovedByTarget = false;
        }
        // Versions are taken after every write: a parent's write moves its children too.
        for (BodyProxy* b : WriteOrder) {
            Transform& t = b->Owner->GetTransform();
            if (!b->Written) {
                t.ClearStepStart(); // still, or moved by its transform: drawn where it is
                continue;
            }
            t.SetStepStart(b->StepStartPosition, b->StepStartRotation);
            // Recording the version marks this pose as the simulation's own; otherwise the next
            // sync would take it for a teleport. A body that was not written keeps its old
            // version, so if a parent carried it along, the next sync does move it there.
            b->Version = t.Version();
            UpdateAttachedTriggers(*b);
            for (ColliderProxy* c : b->Colliders)
                c->Version = c->Owner->GetTransform().Version();
        }
    }

    void Step(float dt)
    {
        // Turns away zero, negative and NaN steps.
        if (!(dt > 0))
            return;
        if (dt != StepDt) {
            StepDt = dt;
            for (auto& b : Bodies)
                b->Dirty = true; // drag depends on the step
            for (auto& j : Joints)
                if (j->Constraint && std::isfinite(j->Owner->BreakForce))
                    j->Constraint->setBreakingImpulseThreshold(std::max(j->Owner->BreakForce, 0.0f) * dt);
        }
        // Proxies and Bullet objects must match the scene before anything below reads poses or
        // applies forces.
        Sync();
        for (auto& b : Bodies)
            if (b->InWorld) {
                // Taken before moves and simulation, and converted to the object's origin, so
                // WriteBack can hand the transform the pose the step began with.
                const btTransform& pose = b->Body->getWorldTransform();
                b->StepStartRotation = ToQuat(pose.getRotation());
                b->StepStartPosition = ToVec3(pose.getOrigin()) - b->StepStartRotation * b->CenterOfMass;
            }
        ApplyMovesAndForces(dt);
        for (auto& b : Bodies)
            if (b->InWorld) {
                // Read after the queued forces and before the simulation: direct velocity changes
                // and impulses are included, the response to collisions is not.
                b->VelocityBeforeStep = ToVec3(b->Body->getLinearVelocity());
                b->ActiveBeforeStep = b->Body->isActive();
            }
        // With 0 substeps Bullet advances once by exactly dt, without gathering or interpolating
        // time of its own.
        World.stepSimulation(dt, 0, dt);
        BreakJoints();
        WriteBack();
        // Events are captured after the transforms are written, and Synced is cleared before they
        // are delivered, so a callback that casts a ray gets a fresh sync. Delivery comes last
        // because callbacks may add, move or destroy anything.
        const std::span<const ContactTracker::Event> events = Contacts.Update(Dispatcher, TouchDistance);
        Synced = false;
        ContactTracker::Deliver(events);
    }

    // ---- queries -----------------------------------------------------------------------

    // Runs the shared ray query; its hits are left in Query. False when the ray can hit
    // nothing; `unit` is the ray's unit direction.
    bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, QueryTriggers triggers, bool all,
                 Vec3& unit)
    {
        // The direction need not be a unit vector and does not affect the reach: (0, 0, 5) with
        // maxDistance 10 reaches 10, not 50. The negated comparisons also reject NaN.
        float length = glm::length(direction);
        if (!(length > 1e-8f) || !(maxDistance > 0) || mask == 0)
            return false;
        unit = direction / length;
        float distance = std::min(maxDistance, kMaxRayLength);
        EnsureSynced();
        Query.Start(ToBt(origin), ToBt(unit), distance, {mask, triggers}, all);
        Query.Run(Broadphase);
        return true;
    }

    static RaycastHit HitOf(const RayQuery::Hit& h, const Vec3& origin, const Vec3& unit)
    {
        RaycastHit hit;
        hit.Distance = float(h.Shape.Distance);
        hit.Point = origin + unit * hit.Distance;
        // A degenerate shape (a ray starting inside, a collapsed box) may give no normal:
        // facing the ray is the one answer that keeps NaN out of the game.
        const Vec3 normal = ToVec3(h.Shape.Normal);
        const float length = glm::length(normal);
        hit.Normal = std::isfinite(length) && length > 1e-6f ? normal / length : -unit;
        hit.Collider = h.Collider->Owner;
        // A collider without a body leaves the hit's Rigidbody as constructed.
        if (h.Collider->Body)
            hit.Rigidbody = h.Collider->Body->Owner;
        hit.Transform = &h.Collider->Owner->GetTransform();
        return hit;
    }
};

// ---- PhysicsWorld ------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsLayers layers) : _impl(std::make_unique<Impl>(*this, std::move(layers))) { gCurrent = this; }

PhysicsWorld::~PhysicsWorld()
{
    // Destroyed by hand first, so that the current world is still set while the proxies are taken
    // apart.
    _impl.reset();
    if (gCurrent == this)
        gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

PhysicsWorld* PhysicsWorld::For(const Behaviour& behaviour)
{
    // A scene with an engine gets that engine's module and does not fall back to the current
    // world.
    const Scene& scene = behaviour.GetSceneObject().GetScene();
    if (scene.HasEngine())
        return scene.GetEngine().Module<PhysicsWorld>();
    return gCurrent;
}

// Transforms and fields can change without telling this class, so the first query of a frame has
// to compare everything again.
void PhysicsWorld::BeginFrame() { _impl->Synced = false; }
void PhysicsWorld::PhysicsStep(float fixedDelta) { _impl->Step(fixedDelta); }

void PhysicsWorld::EndFrame()
{
    if (!_syncAtFrameEnd)
        return;
    // The request is cleared before syncing. Sync is called directly, so it runs even if a query
    // has already synced this frame.
    _syncAtFrameEnd = false;
    _impl->Sync();
}

Vec3 PhysicsWorld::Gravity() const { return _impl->Gravity; }

void PhysicsWorld::SetGravity(const Vec3& gravity)
{
    _impl->Gravity = gravity;
    _impl->World.setGravity(ToBt(gravity));
    // Bullet passes a new gravity only to bodies that are awake, so sleeping ones are given it
    // here and woken to respond. Bodies that do not use gravity are left alone.
    for (auto& b : _impl->Bodies)
        if (b->InWorld && b->Applied.Gravity) {
            b->Body->setGravity(ToBt(gravity));
            b->Body->activate(true);
        }
}

const PhysicsLayers& PhysicsWorld::Layers() const { return _impl->Layers; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide)
{
    _impl->Layers.SetCollides(a, b, collide);
    for (auto& c : _impl->Colliders)
        c->Layer = -1; // every filter is taken in again
    _impl->Synced = false;
}

uint32_t PhysicsWorld::DefaultRaycastMask() const { return _impl->Layers.DefaultRaycastMask(); }

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance)
{
    return Raycast(origin, direction, maxDistance, DefaultRaycastMask());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggers triggers)
{
    return Raycast(ray.Origin, ray.Direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers)
{
    Vec3 unit;
    // An empty result covers both a ray that could not be cast and one that hit nothing.
    if (!_impl->CastRay(origin, direction, maxDistance, layerMask, triggers, false, unit) || _impl->Query.Hits().empty())
        return std::nullopt;
    return Impl::HitOf(_impl->Query.Hits().front(), origin, unit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers)
{
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& out,
                              uint32_t layerMask, QueryTriggers triggers)
{
    // Hits are appended, so what the caller already has in the list stays. They are converted at
    // once, since the shared query is reused by the next cast.
    Vec3 unit;
    if (_impl->CastRay(origin, direction, maxDistance, layerMask, triggers, true, unit))
        for (const RayQuery::Hit& h : _impl->Query.Hits())
            out.push_back(Impl::HitOf(h, origin, unit));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask, QueryTriggers triggers)
{
    std::vector<Collider*> result;
    OverlapSphere(centre, radius, result, layerMask, triggers);
    return result;
}

void PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                 QueryTriggers triggers)
{
    // Rejects a negative or NaN radius; zero is allowed and raised to the smallest extent.
    if (!(radius >= 0) || layerMask == 0)
        return;
    _impl->EnsureSynced();
    btSphereShape sphere(std::max(radius, kMinExtent));
    // The probe is a local object that is not added to the world, so it leaves no pairs behind.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(centre, Quat(1, 0, 0, 0)));
    _impl->SphereFound.clear();
    SphereOverlap cb({layerMask, triggers}, &probe, _impl->SphereFound);
    _impl->World.contactTest(&probe, cb);
    auto& found = cb.Found;
    // Sorting by id gives the same order on every run and puts duplicates side by side, which
    // unique needs.
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->Id < y->Id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ColliderProxy* c : found)
        out.push_back(c->Owner);
}

namespace {

// Collects by bounds alone, without testing the shapes. For a body it offers all its solids once
// the body's overall bounds meet the box, so a collider may be returned that lies outside it;
// attached triggers come as objects of their own.
struct BoxCollect : btBroadphaseAabbCallback {
    ColliderPick Pick;
    std::vector<ColliderProxy*>& Found;
    BoxCollect(ColliderPick pick, std::vector<ColliderProxy*>& found) : Pick(pick), Found(found) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & Pick.Mask))
            return true;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == ColliderObject) {
            auto* c = static_cast<ColliderProxy*>(o->getUserPointer());
            if (Pick.Accept(c))
                Found.push_back(c);
        } else if (o->getUserIndex() == BodyObject) {
            for (ColliderProxy* c : static_cast<BodyProxy*>(o->getUserPointer())->Solids)
                if (Pick.Accept(c))
                    Found.push_back(c);
        }
        return true;
    }
};

} // namespace

void PhysicsWorld::CollidersInBox(const Bounds& box, std::vector<Collider*>& out, uint32_t layerMask, QueryTriggers triggers)
{
    if (layerMask == 0)
        return;
    _impl->EnsureSynced();
    // The fluid asks every step: the list is kept, so a steady step does not allocate.
    _impl->BoxFound.clear();
    BoxCollect cb({layerMask, triggers}, _impl->BoxFound);
    _impl->Broadphase.aabbTest(ToBt(box.Min()), ToBt(box.Max()), cb);
    auto& found = cb.Found;
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->Id < y->Id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ColliderProxy* c : found)
        out.push_back(c->Owner);
}

size_t PhysicsWorld::BodyCount() const
{
    return size_t(std::count_if(_impl->Bodies.begin(), _impl->Bodies.end(), [](auto& b) { return b->InWorld; }));
}

size_t PhysicsWorld::ColliderCount() const
{
    // Counts what is really simulated, so colliders that are registered but suspended or not yet
    // synced are left out.
    return size_t(std::count_if(_impl->Colliders.begin(), _impl->Colliders.end(), [this](auto& c) { return IsSimulated(*c->Owner); }));
}

bool PhysicsWorld::IsSimulated(const Collider& collider) const
{
    const ColliderProxy* p = collider._proxy;
    if (!p || collider._world != this || p->Suspended || !Usable(collider))
        return false;
    // A collider of a body counts only while the body is in the world and has no rebuild pending,
    // since until then its shape may not be part of it.
    return p->Object || (p->Body && p->Body->InWorld && !p->Body->Dirty);
}

void PhysicsWorld::Register(Collider& c) { _impl->Register(c); }
void PhysicsWorld::Unregister(Collider& c) { _impl->Unregister(c); }
void PhysicsWorld::Register(Rigidbody& r) { _impl->Register(r); }
void PhysicsWorld::Unregister(Rigidbody& r) { _impl->Unregister(r); }
// Skips the walk through the hierarchy and marks all colliders for a new owner instead.
void PhysicsWorld::Forget(Rigidbody& r) { _impl->Unregister(r, false); }
void PhysicsWorld::Register(Joint& j) { _impl->Register(j); }
void PhysicsWorld::Unregister(Joint& j) { _impl->Unregister(j); }
bool PhysicsWorld::IsConnected(const Joint& j) const { return j._proxy && j._proxy->Constraint; }

} // namespace engine
