#pragma once

// What content files may name from the physics layer, and the value names of its enums.
// Include this where a described field has a ForceMode or RigidbodyConstraints type.

#include "engine/content/Schema.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class TypeRegistry;

// "Force", "Acceleration", "Impulse", "VelocityChange" (or their numbers 0, 5, 1, 2).
EnumNames<ForceMode> DescribeEnum(ForceMode);
// "None", "FreezePositionX" ... "FreezeAll"; any other combination as its number.
EnumNames<RigidbodyConstraints> DescribeEnum(RigidbodyConstraints);
// Constraints combine: any OR of the named values is one.
constexpr bool EnumIsFlags(RigidbodyConstraints) { return true; }

// The Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, FixedJoint, HingeJoint and
// CharacterJoint behaviours.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace engine
