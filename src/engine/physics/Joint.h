#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

#include <limits>
#include <memory>

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

template <class T>
class SchemaBuilder;

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct JointProxy;
}

// Base of the joints. A joint sits on the object of the body it belongs to and ties that
// body to ConnectedBody (empty: to the world). The connected side's anchor is taken where
// the anchor is when the joint comes into the simulation, so a chain built in place holds
// its shape. Destroying or disabling the joint removes the constraint before the next step.
// A joint whose connected body is gone (destroyed) holds nothing.
// Anchor, axes and limits are read when the constraint is made; disable and enable the
// joint to apply new ones.
class Joint : public Behaviour {
public:
    ~Joint() override;

    Ref<Rigidbody> ConnectedBody;
    Vec3 Anchor{0}; // in the local space of the joint's object
    // Force above which the joint breaks (and destroys itself); infinite by default.
    float BreakForce = std::numeric_limits<float>::infinity();
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision = false;

    static void Describe(SchemaBuilder<Joint>& s);

    // True while the constraint is in the simulation.
    bool IsConnected() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    // Axes of the joint frame in the joint object's local space: the primary axis is the
    // frame's x, the secondary its y (made orthogonal).
    virtual Vec3 PrimaryAxis() const { return {1, 0, 0}; }
    virtual Vec3 SecondaryAxis() const { return {0, 1, 0}; }
    // Builds the constraint from the joint frame expressed in each body's frame.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    physics::JointProxy* _proxy = nullptr;
};

} // namespace engine
