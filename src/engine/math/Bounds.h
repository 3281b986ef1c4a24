#pragma once

#include "engine/math/Math.h"

#include <algorithm>

namespace engine {

// Axis-aligned box in world or local space, as centre and half-size.
struct Bounds {
    Vec3 Center{0};
    Vec3 Extents{0};

    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return Extents * 2.0f; }

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    void Encapsulate(const Vec3& p)
    {
        Vec3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
        *this = FromMinMax(lo, hi);
    }
    void Expand(float amount) { Extents += Vec3(amount * 0.5f); }

    bool Contains(const Vec3& p) const
    {
        Vec3 d = glm::abs(p - Center);
        return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
    }

    // The box that encloses this one after an affine transform.
    Bounds Transformed(const Mat4& m) const
    {
        Vec3 c = Vec3(m * Vec4(Center, 1.0f));
        Vec3 e{0};
        for (int axis = 0; axis < 3; ++axis)
            e += glm::abs(Vec3(m[axis]) * Extents[axis]);
        return {c, e};
    }
};

} // namespace engine
