#pragma once

// Exact ray tests against the leaf shapes the physics layer builds (box, sphere, capsule),
// used by the world's ray queries instead of Bullet's iterative convex cast: they are an
// order of magnitude cheaper and give exact surface points and normals. A ray that starts
// inside a shape does not hit it.

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine::physics {

struct ShapeHit {
    btScalar Distance = 0; // along the unit direction
    btVector3 Normal{0, 0, 0};
};

// `direction` is a unit vector. False when the shape is missed within maxDistance or is of
// a kind this does not handle.
bool RaycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin, const btVector3& direction,
                  btScalar maxDistance, ShapeHit& hit);

} // namespace engine::physics
