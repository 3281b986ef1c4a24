/*
 * Describes the sphere by copying its centre and radius, unscaled, into a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

physics::ColliderShape SphereCollider::Shape() const
{
    physics::ColliderShape s;
    s.Kind = physics::ShapeKind::Sphere;
    s.Center = Center;
    s.Radius = Radius;
    return s;
}

} // namespace engine
