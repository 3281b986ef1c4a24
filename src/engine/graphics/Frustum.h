#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

#include <array>

namespace engine {

// The six clip planes of a view-projection matrix, normals pointing inwards.
// Works for mirrored projections too: the planes come from the clip inequalities,
// which a sign flip of x leaves intact.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane (conservative).
    bool Intersects(const Bounds& box) const;
    bool Contains(const Vec3& point) const;

private:
    std::array<Vec4, 6> _planes{};
};

} // namespace engine
