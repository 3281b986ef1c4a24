/*
 * Describes the box in unscaled local space; fields for other shapes keep their defaults.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

physics::ColliderShape BoxCollider::Shape() const
{
    physics::ColliderShape s;
    s.Kind = physics::ShapeKind::Box;
    s.Center = Center;
    s.Size = Size;
    return s;
}

} // namespace engine
