/*
 * Ties the physics behaviours to the content system. The Describe functions give a schema builder
 * the field names that content may use, the members behind them and the limits on their values; a
 * derived type first takes in its base's fields through Inherit. RegisterPhysicsTypes then enters
 * the concrete behaviours under the names content uses and sets how many of them a level may hold.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Limits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

EnumNames<ForceMode> DescribeEnum(ForceMode)
{
    return {{ForceMode::Force, "Force"},
            {ForceMode::Acceleration, "Acceleration"},
            {ForceMode::Impulse, "Impulse"},
            {ForceMode::VelocityChange, "VelocityChange"}};
}

EnumNames<RigidbodyConstraints> DescribeEnum(RigidbodyConstraints)
{
    using C = RigidbodyConstraints;
    return {{C::None, "None"},
            {C::FreezePositionX, "FreezePositionX"},
            {C::FreezePositionY, "FreezePositionY"},
            {C::FreezePositionZ, "FreezePositionZ"},
            {C::FreezeRotationX, "FreezeRotationX"},
            {C::FreezeRotationY, "FreezeRotationY"},
            {C::FreezeRotationZ, "FreezeRotationZ"},
            {C::FreezePosition, "FreezePosition"},
            {C::FreezeRotation, "FreezeRotation"},
            {C::FreezeAll, "FreezeAll"}};
}

void Rigidbody::Describe(SchemaBuilder<Rigidbody>& s)
{
    // The limits guard values that come from content only. Code may set the members to anything,
    // so PhysicsWorld raises a tiny mass and ignores a negative drag itself.
    s.Field("Mass", &Rigidbody::Mass).Positive()
        .Field("IsKinematic", &Rigidbody::IsKinematic)
        .Field("UseGravity", &Rigidbody::UseGravity)
        .Field("Drag", &Rigidbody::Drag).Min(0)
        .Field("AngularDrag", &Rigidbody::AngularDrag).Min(0)
        .Field("Constraints", &Rigidbody::Constraints);
}

// Collider is not registered as a behaviour; these two fields reach content through the Inherit
// call of the box, sphere and capsule.
void Collider::Describe(SchemaBuilder<Collider>& s) { s.Field("Center", &Collider::Center).Field("IsTrigger", &Collider::IsTrigger); }

void BoxCollider::Describe(SchemaBuilder<BoxCollider>& s) { s.Inherit<Collider>().Field("Size", &BoxCollider::Size).Positive(); }

void SphereCollider::Describe(SchemaBuilder<SphereCollider>& s) { s.Inherit<Collider>().Field("Radius", &SphereCollider::Radius).Positive(); }

void CapsuleCollider::Describe(SchemaBuilder<CapsuleCollider>& s)
{
    // Height may be 0, unlike Radius: the shape builder raises it to at least twice the radius, so
    // radius 0.5 with height 0 gives a sphere of diameter 1. Direction has no range here and is
    // clamped to 0..2 when the shape is built.
    s.Inherit<Collider>()
        .Field("Radius", &CapsuleCollider::Radius).Positive()
        .Field("Height", &CapsuleCollider::Height).Min(0)
        .Field("Direction", &CapsuleCollider::Direction);
}

void Joint::Describe(SchemaBuilder<Joint>& s)
{
    // The default BreakForce, infinity, satisfies the lower bound, so an untouched joint passes.
    s.Field("ConnectedBody", &Joint::ConnectedBody)
        .Field("Anchor", &Joint::Anchor)
        .Field("BreakForce", &Joint::BreakForce).Min(0)
        .Field("EnableCollision", &Joint::EnableCollision);
}

void FixedJoint::Describe(SchemaBuilder<FixedJoint>& s) { s.Inherit<Joint>(); }

void HingeJoint::Describe(SchemaBuilder<HingeJoint>& s)
{
    s.Inherit<Joint>()
        .Field("Axis", &HingeJoint::Axis)
        .Field("UseLimits", &HingeJoint::UseLimits)
        .Field("MinAngle", &HingeJoint::MinAngle).Range(-360, 360)
        .Field("MaxAngle", &HingeJoint::MaxAngle).Range(-360, 360);
}

void CharacterJoint::Describe(SchemaBuilder<CharacterJoint>& s)
{
    s.Inherit<Joint>()
        .Field("Axis", &CharacterJoint::Axis)
        .Field("SwingAxis", &CharacterJoint::SwingAxis)
        .Field("UseLimits", &CharacterJoint::UseLimits)
        .Field("SwingLimit1", &CharacterJoint::SwingLimit1).Range(0, 180)
        .Field("SwingLimit2", &CharacterJoint::SwingLimit2).Range(0, 180)
        .Field("TwistLimit", &CharacterJoint::TwistLimit).Range(0, 180);
}

void RegisterPhysicsTypes(TypeRegistry& registry)
{
    // The strings are the names used in content, and the budgets below refer to types by the same
    // strings; renaming one means changing both places.
    registry.Behaviour<Rigidbody>("Rigidbody")
        .Behaviour<BoxCollider>("BoxCollider")
        .Behaviour<SphereCollider>("SphereCollider")
        .Behaviour<CapsuleCollider>("CapsuleCollider")
        .Behaviour<FixedJoint>("FixedJoint")
        .Behaviour<HingeJoint>("HingeJoint")
        .Behaviour<CharacterJoint>("CharacterJoint");
    // A budget counts the listed types together: boxes, spheres and capsules share one limit, as
    // do the joint types. A new collider or joint has to be added to its list to count.
    registry.AddBudget({"rigid bodies", {"Rigidbody"}, {}, 1, Limits::RigidbodiesPerLevel})
        .AddBudget({"colliders", {"BoxCollider", "SphereCollider", "CapsuleCollider"}, {}, 1, Limits::CollidersPerLevel})
        .AddBudget({"joints", {"FixedJoint", "HingeJoint", "CharacterJoint"}, {}, 1, Limits::JointsPerLevel});
}

} // namespace engine
