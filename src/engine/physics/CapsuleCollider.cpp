/*
 * Describes the capsule in unscaled local space, clamping the axis to 0..2 so it can index vector
 * components.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

physics::ColliderShape CapsuleCollider::Shape() const
{
    physics::ColliderShape s;
    s.Kind = physics::ShapeKind::Capsule;
    s.Center = Center;
    s.Radius = Radius;
    s.Height = Height;
    s.Direction = std::clamp(Direction, 0, 2);
    return s;
}

} // namespace engine
