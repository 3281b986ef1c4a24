#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace engine::physics {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

// Plain description of a collider's shape in its object's local space (before scale).
// The world rebuilds the simulation shape whenever this changes.
struct ColliderShape {
    ShapeKind Kind = ShapeKind::Box;
    Vec3 Center{0};
    Vec3 Size{1};        // box
    float Radius = 0.5f; // sphere, capsule
    float Height = 2.0f; // capsule, end to end
    int Direction = 1;   // capsule axis: 0 x, 1 y, 2 z

    bool operator==(const ColliderShape&) const = default;
};

} // namespace engine::physics
