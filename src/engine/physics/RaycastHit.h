#pragma once

#include "engine/math/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether queries see trigger colliders. Rays see them by default: the game's shots are
// found by hit-trigger colliders on living characters.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 Point{0};
    Vec3 Normal{0, 1, 0}; // surface normal at the hit, unit
    float Distance = 0;   // from the ray's origin
    Ref<engine::Collider> Collider;
    Ref<engine::Rigidbody> Rigidbody; // the collider's body; empty when it is static
    Ref<engine::Transform> Transform; // the hit collider's own transform
};

} // namespace engine
