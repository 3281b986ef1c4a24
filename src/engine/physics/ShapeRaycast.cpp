/*
 * Intersects rays with spheres, boxes and capsules in closed form. RaycastShape takes the ray into
 * the shape's frame, picks the solver by Bullet shape type and turns the normal back to world
 * axes. The capsule solver tests its side and then reuses the sphere solver for its ends. On a
 * miss the caller's hit is left untouched.
 */
#include "engine/physics/ShapeRaycast.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <initializer_list>

namespace engine::physics {

namespace {

// Ray against a sphere at the local origin; local origin o, unit direction d.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar maxDistance, ShapeHit& hit)
{
    btScalar c = o.length2() - r * r;
    if (c <= 0)
        return false; // starts inside
    btScalar b = o.dot(d);
    if (b >= 0)
        return false; // pointing away
    // With a unit direction the quadratic is t*t + 2*b*t + c = 0. For o = (0, 0, -5), d = (0, 0,
    // 1) and r = 1: c = 24, b = -5, disc = 1, so the near root is t = 4.
    btScalar disc = b * b - c;
    if (disc < 0)
        return false;
    btScalar t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance)
        return false;
    hit.Distance = t;
    hit.Normal = (o + d * t) / r;
    return true;
}

bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxDistance, ShapeHit& hit)
{
    // The ray is inside the box between its latest slab entry and its earliest slab exit. From x =
    // -5 along +x with half size 1, the x slab gives 4 to 6, so the hit is at 4.
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: the ray is either outside it for good or not limited by it.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i])
                return false;
            continue;
        }
        btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
        if (enter > exit)
            return false;
    }
    // A box behind the origin has a negative entry too.
    if (axis < 0 || enter < 0 || enter > maxDistance)
        return false; // starts inside, or beyond reach
    hit.Distance = enter;
    hit.Normal = btVector3(0, 0, 0);
    hit.Normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Capsule along local axis `up`, segment from -h to +h, radius r.
bool RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar h, btScalar r, btScalar maxDistance, ShapeHit& hit)
{
    btVector3 axis(0, 0, 0);
    axis[up] = 1;
    // Inside test: distance from the segment.
    btScalar along = btClamped(o[up], -h, h);
    if ((o - axis * along).length2() <= r * r)
        return false;

    bool found = false;
    ShapeHit best;
    best.Distance = maxDistance;
    // Cylinder side: components across the axis.
    btVector3 oc = o - axis * o[up], dc = d - axis * d[up];
    btScalar a = dc.length2();
    // A ray along the axis cannot cross the side, so only the caps count.
    if (a > btScalar(1e-12)) {
        btScalar b = oc.dot(dc), c = oc.length2() - r * r;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar t = (-b - std::sqrt(disc)) / a;
            btScalar y = o[up] + d[up] * t;
            // The side test solves an endless cylinder; with h = 1 a hit at y = 1.4 is left to the
            // caps.
            if (t >= 0 && t <= best.Distance && y >= -h && y <= h) {
                best.Distance = t;
                best.Normal = (oc + dc * t) / r;
                found = true;
            }
        }
    }
    // End caps.
    for (btScalar end : {-h, h}) {
        // Whole spheres are enough: their inner halves lie inside the capsule, so a ray from
        // outside meets its surface earlier, and best.Distance keeps the nearer hit.
        ShapeHit cap;
        if (RaySphere(o - axis * end, d, r, best.Distance, cap)) {
            best = cap;
            found = true;
        }
    }
    if (found)
        hit = best;
    return found;
}

} // namespace

bool RaycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin, const btVector3& direction,
                  btScalar maxDistance, ShapeHit& hit)
{
    // Into the shape's frame (rigid: distances are kept).
    btVector3 o = pose.invXform(origin);
    // A direction takes only the inverse rotation, which is the transpose for a rotation matrix,
    // and no translation.
    btVector3 d = pose.getBasis().transpose() * direction;
    bool found = false;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        // Bullet stores box extents reduced by the collision margin; this call gives the full
        // size.
        found = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxDistance, hit);
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        found = RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), maxDistance, hit);
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        found = RayCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), maxDistance, hit);
        break;
    }
    default:
        return false;
    }
    if (found)
        hit.Normal = pose.getBasis() * hit.Normal;
    return found;
}

} // namespace engine::physics
