#pragma once

// What the physics world keeps per collider, body and joint (physics internals only).

#include "engine/core/BlockPool.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Joint;
class Rigidbody;
}

namespace engine::physics {

using engine::BlockAllocator;
using engine::PoolAllocated;

struct BodyProxy;

// User index of Bullet objects: which record the user pointer points at.
enum ObjectKind : int { ColliderObject = 1, BodyObject = 2 };

struct ColliderProxy : PoolAllocated {
    Collider* Owner = nullptr;
    uint64_t Id = 0;
    size_t Index = 0; // slot in the world's list

    // Owner resolution: the body this collider joins, or none (static), or suspended
    // (the nearest body is disabled).
    BodyProxy* Body = nullptr;
    bool Suspended = false;
    bool NeedsAssign = true;

    std::unique_ptr<btCollisionShape> Shape; // leaf shape, object scale baked in
    ColliderShape Desc;                      // what Shape was built from
    Vec3 Scale{1};
    float Volume = 1; // of the scaled shape; weights the centre of mass
    // Own Bullet object: static colliders, and triggers that ride along with a body.
    std::unique_ptr<btRigidBody> Object;
    // Pose of the shape centre in the body object's frame (unscaled), for body colliders.
    Vec3 LocalPosition{0};
    Quat LocalRotation{1, 0, 0, 0};
    int ChildIndex = -1; // in the body's compound, -1 when not a compound child

    int Layer = -1;
    bool Trigger = false;
    int Group = 0, Mask = 0; // Bullet filter bits from the layer
    uint64_t Version = 0;    // transform version last taken in
};

struct BodySettings {
    float Mass = 1;
    bool Kinematic = false;
    bool Gravity = true;
    float Drag = 0, AngularDrag = 0;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;
    bool operator==(const BodySettings&) const = default;
};

struct BodyProxy : PoolAllocated {
    Rigidbody* Owner = nullptr;
    size_t Index = 0;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btEmptyShape> Empty;
    using ColliderList = std::vector<ColliderProxy*, BlockAllocator<ColliderProxy*>>;
    ColliderList Colliders; // every collider joined to this body
    ColliderList Solids;    // compound children, in child order
    Vec3 CenterOfMass{0};                  // in the object's frame (unscaled)
    BodySettings Applied;
    bool Dirty = true; // shape, mass or settings to rebuild before the next step
    bool InWorld = false;
    bool Written = false;         // transform written back in the last step
    bool MovedByTarget = false;   // MovePosition / MoveRotation applied in this step
    bool ActiveBeforeStep = false;
    uint64_t Version = 0;
    int Depth = 0;
    Vec3 VelocityBeforeStep{0};
    // The object's pose the step starts from, handed to its transform for drawing.
    Vec3 StepStartPosition{0};
    Quat StepStartRotation{1, 0, 0, 0};
};

struct JointProxy : PoolAllocated {
    Joint* Owner = nullptr;
    size_t Index = 0;
    std::unique_ptr<btTypedConstraint> Constraint;
    BodyProxy* A = nullptr;
    BodyProxy* B = nullptr; // null: the world
    const void* Connected = nullptr; // identity of ConnectedBody when the constraint was made
    bool Warned = false;
};

// The body a Bullet object belongs to, if any.
inline BodyProxy* OwningBody(const btCollisionObject* o)
{
    if (o->getUserIndex() == BodyObject)
        return static_cast<BodyProxy*>(o->getUserPointer());
    if (o->getUserIndex() == ColliderObject)
        return static_cast<ColliderProxy*>(o->getUserPointer())->Body;
    return nullptr;
}

// The collider behind a Bullet object; `child` is the compound child index where known.
inline ColliderProxy* ColliderOf(const btCollisionObject* o, int child)
{
    if (o->getUserIndex() == ColliderObject)
        return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != BodyObject)
        return nullptr;
    auto* body = static_cast<BodyProxy*>(o->getUserPointer());
    if (body->Solids.empty())
        return nullptr;
    if (!body->Compound)
        return body->Solids.front();
    return child >= 0 && size_t(child) < body->Solids.size() ? body->Solids[size_t(child)] : nullptr;
}

} // namespace engine::physics
