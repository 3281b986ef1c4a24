#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>

namespace engine {

template <class T>
class SchemaBuilder;

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderProxy;
}

// Base of the box, sphere and capsule colliders. A collider joins the nearest enabled
// Rigidbody on its object or an ancestor (all colliders of one body form one compound
// shape); with no body above it, it is static. A collider under a disabled body is out of
// the simulation until the body is enabled again. Its layer is its object's layer.
// Enabled (the behaviour flag) and IsTrigger may change at any time; the next physics step
// or query sees the change.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    // Offset of the shape from the object's origin, in its local space.
    Vec3 Center{0};
    // Triggers have no contact response; they report OnTriggerEnter instead of OnCollisionBegin.
    bool IsTrigger = false;

    static void Describe(SchemaBuilder<Collider>& s);

    // The body this collider belongs to, or nullptr when it is static.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape.
    engine::Bounds Bounds() const;
    // Creation counter; orders contact events deterministically.
    uint64_t Id() const { return _id; }

    // Shape in local space, before the object's scale.
    virtual physics::ColliderShape Shape() const = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;
    uint64_t _id;
    PhysicsWorld* _world = nullptr;
    physics::ColliderProxy* _proxy = nullptr;
};

} // namespace engine
