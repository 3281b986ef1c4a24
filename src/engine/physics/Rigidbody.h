#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <optional>

namespace engine {

template <class T>
class SchemaBuilder;

class PhysicsWorld;
namespace physics {
struct BodyProxy;
}

// A simulated body. Its colliders are those on its object and on descendants up to the
// next body. Dynamic bodies drive their transform after every physics step; kinematic ones
// follow their transform (or MovePosition). Setting the transform of a dynamic body
// teleports it, keeping its velocity. The fields may change at any time and take effect at
// the next physics step. The centre of mass is the volume centre of the solid colliders.
// Angular quantities are in radians (per second), like torques.
class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    float Mass = 1.0f;
    bool IsKinematic = false;
    bool UseGravity = true;
    float Drag = 0.0f;         // linear: v *= 1 / (1 + Drag * dt) per step
    float AngularDrag = 0.05f; // the same for angular velocity
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;

    static void Describe(SchemaBuilder<Rigidbody>& s);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const; // radians per second, world axes
    void SetAngularVelocity(const Vec3& radiansPerSecond);

    // Pose of the body's object as the simulation sees it.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;

    // Kinematic bodies glide to the target during the next step, pushing what is in the way;
    // dynamic bodies are placed there at the next step, keeping their velocity.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // Ignored by kinematic bodies. See ForceMode for what each mode does.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // Push away from `centre`, falling off linearly to nothing at `radius` (radius <= 0: no
    // fall-off). The centre is lowered by `upwardsModifier` for the direction, which lifts
    // bodies. Applied at the centre of mass (no spin).
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // True while the body takes part in the simulation.
    bool IsSimulated() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;

    // Accumulated until the next step (world axes).
    struct Pending {
        Vec3 Force{0}, Acceleration{0}, Impulse{0}, VelocityChange{0};
        Vec3 Torque{0}, AngularAcceleration{0}, AngularImpulse{0}, AngularVelocityChange{0};
        bool Any = false;
    };

    PhysicsWorld* _world = nullptr;
    physics::BodyProxy* _proxy = nullptr;
    Pending _pending;
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;
    // Used until the body exists in the simulation.
    Vec3 _velocity{0}, _angularVelocity{0};
};

} // namespace engine
