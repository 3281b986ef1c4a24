/*
 * Extracts six planes from a matrix and tests boxes and points against them, relying on normals
 * that point inwards.
 */
#include "engine/graphics/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m)
{
    // Rows of the matrix (glm is column-major).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Each clip inequality gives one plane: -w <= x means r3 + r0 is at least zero inside.
    _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : _planes) {
        float len = glm::length(Vec3(p));
        if (len > 0)
            p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const
{
    for (const Vec4& p : _planes) {
        Vec3 n(p);
        // The box's half-size measured along the normal, whichever way that points.
        float radius = glm::dot(box.Extents, glm::abs(n));
        if (glm::dot(n, box.Center) + p.w < -radius)
            return false;
    }
    return true;
}

bool Frustum::Contains(const Vec3& point) const
{
    for (const Vec4& p : _planes)
        if (glm::dot(Vec3(p), point) + p.w < 0)
            return false;
    return true;
}

} // namespace engine
