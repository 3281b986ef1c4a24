/*
 * Front end of a simulated body. While the body is in the world, reads come straight from Bullet;
 * otherwise they come from the stored velocities or the object's transform. Velocity changes reach
 * a live dynamic body at once, whereas forces, torques and move targets are only gathered here
 * until the next physics step. Enabling registers the component with its world, and disabling or
 * destroying unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimulationRecords.h"

namespace engine {

using namespace physics;

Rigidbody::~Rigidbody()
{
    if (_world)
        _world->Forget(*this);
}

void Rigidbody::OnEnabled()
{
    if (PhysicsWorld* world = PhysicsWorld::For(*this))
        world->Register(*this);
}

void Rigidbody::OnDisabled()
{
    if (_world)
        _world->Unregister(*this);
}

void Rigidbody::OnDestroyed() { OnDisabled(); }

namespace {
// Null both without a record and while the record's body is outside the world, which sends callers
// to their fallback.
btRigidBody* Live(const BodyProxy* p) { return p && p->InWorld ? p->Body.get() : nullptr; }
} // namespace

Vec3 Rigidbody::Velocity() const
{
    if (btRigidBody* b = Live(_proxy))
        return ToVec3(b->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity)
{
    _velocity = velocity;
    // Tests the settings the simulation last took in, not the IsKinematic field, which may have
    // changed since.
    if (btRigidBody* b = Live(_proxy); b && !_proxy->Applied.Kinematic) {
        // The factor removes motion along locked axes: (3, 4, 0) with factor (1, 0, 1) becomes (3,
        // 0, 0).
        b->setLinearVelocity(ToBt(velocity) * b->getLinearFactor());
        // Bullet does not move a sleeping body, so the new velocity would have no effect without
        // waking it.
        b->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const
{
    if (btRigidBody* b = Live(_proxy))
        return ToVec3(b->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& radiansPerSecond)
{
    _angularVelocity = radiansPerSecond;
    if (btRigidBody* b = Live(_proxy); b && !_proxy->Applied.Kinematic) {
        b->setAngularVelocity(ToBt(radiansPerSecond) * b->getAngularFactor());
        b->activate(true);
    }
}

Vec3 Rigidbody::Position() const
{
    if (btRigidBody* b = Live(_proxy)) {
        const btTransform& pose = b->getWorldTransform();
        // Bullet's origin is the centre of mass, so the rotated offset is taken off: origin (0, 3,
        // 0) with offset (0, 1, 0) and no rotation gives (0, 2, 0).
        return ToVec3(pose.getOrigin()) - ToQuat(pose.getRotation()) * _proxy->CenterOfMass;
    }
    return GetTransform().Position();
}

Quat Rigidbody::Rotation() const
{
    if (btRigidBody* b = Live(_proxy))
        return ToQuat(b->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

Vec3 Rigidbody::WorldCenterOfMass() const
{
    if (btRigidBody* b = Live(_proxy))
        return ToVec3(b->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

// Only the latest target is kept; a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vec3& position) { _movePosition = position; }
void Rigidbody::MoveRotation(const Quat& rotation) { _moveRotation = rotation; }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode)
{
    // Each mode has its own sum, so impulses of 1 and 2 add up to 3 without mixing with forces.
    switch (mode) {
    case ForceMode::Force: _pending.Force += force; break;
    case ForceMode::Acceleration: _pending.Acceleration += force; break;
    case ForceMode::Impulse: _pending.Impulse += force; break;
    case ForceMode::VelocityChange: _pending.VelocityChange += force; break;
    }
    _pending.Any = true;
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode)
{
    switch (mode) {
    case ForceMode::Force: _pending.Torque += torque; break;
    case ForceMode::Acceleration: _pending.AngularAcceleration += torque; break;
    case ForceMode::Impulse: _pending.AngularImpulse += torque; break;
    case ForceMode::VelocityChange: _pending.AngularVelocityChange += torque; break;
    }
    _pending.Any = true;
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode)
{
    AddForce(force, mode);
    // The lever arm runs from the centre of mass: force (0, 0, 1) applied at offset (1, 0, 0)
    // gives torque (0, -1, 0).
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier, ForceMode mode)
{
    Vec3 com = WorldCenterOfMass();
    float distance = glm::length(com - centre);
    // Past the radius the fall-off would turn negative and pull the body inwards.
    if (radius > 0 && distance > radius)
        return;
    Vec3 away = com - (centre - Vec3(0, upwardsModifier, 0));
    // A body at the lowered centre has no direction to normalize, so it is pushed straight up.
    Vec3 direction = glm::length(away) > 1e-6f ? glm::normalize(away) : Vec3(0, 1, 0);
    // Uses the distance to the unlowered centre: force 100, radius 10 and distance 4 give a push
    // of 60.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep()
{
    if (btRigidBody* b = Live(_proxy); b && !_proxy->Applied.Kinematic) {
        // Cleared so that the old motion does not resume on waking.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp()
{
    if (btRigidBody* b = Live(_proxy); b && !_proxy->Applied.Kinematic)
        b->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    btRigidBody* b = Live(_proxy);
    return b && !_proxy->Applied.Kinematic && !b->isActive();
}

bool Rigidbody::IsSimulated() const { return Live(_proxy) != nullptr; }

} // namespace engine
