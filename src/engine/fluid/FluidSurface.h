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
    // The upward-facing stretches of the last Build's outline as a band hanging `width` below
    // them (the lighter line along the top of water), at depth z, into `out`.
    void BuildTopLine(float width, float z, const Mat4& toLocal, Mesh& out);

private:
    // Kept from build to build, so a surface redrawn every frame allocates nothing once grown.
    std::vector<float> _field;
    std::vector<Vec3> _positions, _normals;
    std::vector<uint32_t> _indices;
    std::vector<Vec2> _top; // pairs of outline points, each pair one upward-facing piece
};

} // namespace engine
