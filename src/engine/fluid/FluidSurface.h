#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

// Turns a cloud of drops into one filled outline: every drop adds a smooth bump of radius
// `reach` to a field sampled on a grid, and the region where the field passes `iso` is
// triangulated by marching squares, so neighbouring drops melt into one surface.
class FluidSurface {
public:
    // Writes the triangles (facing -z, at depth z, through `toLocal`) into `out`.
    void Build(const std::vector<Vec2>& drops, float reach, float iso, float z, const Mat4& toLocal, Mesh& out);

private:
    // Kept from build to build, so a surface redrawn every frame allocates nothing once grown.
    std::vector<float> _field;
    std::vector<Vec3> _positions, _normals;
    std::vector<uint32_t> _indices;
};

} // namespace engine
