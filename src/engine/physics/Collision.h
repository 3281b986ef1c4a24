#pragma once

#include "engine/math/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One touching point of a collision, seen from the side that receives the record.
struct ContactPoint {
    Vec3 Point{0};       // world position, midway between the two surfaces
    Vec3 Normal{0, 1, 0}; // unit, pointing from the other collider towards this one
    float Separation = 0; // distance between the surfaces; negative when they overlap
};

// What OnCollisionBegin receives: the other side of a collision that began in the last
// physics step, with the contacts of that step.
struct Collision {
    Ref<engine::Collider> Collider;   // the other collider
    Ref<engine::Rigidbody> Rigidbody; // the other collider's body; empty when it is static
    // The other body's transform, or the other collider's when it has no body.
    Ref<engine::Transform> Transform;
    Ref<engine::Collider> ThisCollider; // the receiving side's collider (which child of a compound)
    std::vector<ContactPoint> Contacts;
    // Velocity of the other side minus this side's, just before the step: how fast the
    // other came at this one.
    Vec3 RelativeVelocity{0};
    // Impulse the contact solver applied to this side in the step (N*s).
    Vec3 Impulse{0};
};

} // namespace engine
