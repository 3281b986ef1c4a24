#include "engine/fluid/FluidSurface.h"

#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FluidSurface::Build(const std::vector<Vec2>& drops, float reach, float iso, float z, const Mat4& toLocal, Mesh& out)
{
    _positions.clear();
    _indices.clear();
    _top.clear();
    if (drops.empty() || !(reach > 0)) {
        out.Clear();
        return;
    }
    Vec2 lo = drops.front(), hi = drops.front();
    for (const Vec2& p : drops) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float cell = reach * 0.4f;
    lo -= Vec2(reach + cell);
    hi += Vec2(reach + cell);
    // A flung drop must not make the grid explode: cap its size and coarsen instead.
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    const float step = std::max(cell, span / 400.0f);
    const int nx = int(std::ceil((hi.x - lo.x) / step)) + 1;
    const int ny = int(std::ceil((hi.y - lo.y) / step)) + 1;
    const size_t cells = size_t(nx) * size_t(ny);
    if (_field.capacity() < cells)
        _field.reserve(cells + cells / 2); // room to spare as the fluid spreads
    _field.assign(cells, 0.0f);

    const float r2 = reach * reach;
    const int span2 = int(std::ceil(reach / step));
    for (const Vec2& p : drops) {
        const int cx = int((p.x - lo.x) / step), cy = int((p.y - lo.y) / step);
        for (int y = std::max(0, cy - span2); y <= std::min(ny - 1, cy + span2 + 1); ++y) {
            const float dy = lo.y + y * step - p.y;
            for (int x = std::max(0, cx - span2); x <= std::min(nx - 1, cx + span2 + 1); ++x) {
                const float dx = lo.x + x * step - p.x;
                const float d2 = dx * dx + dy * dy;
                if (d2 < r2) {
                    const float t = 1.0f - d2 / r2;
                    _field[size_t(y) * nx + x] += t * t;
                }
            }
        }
    }

    auto at = [&](int x, int y) { return _field[size_t(y) * nx + x]; };
    auto plane = [&](float gx, float gy) { return Vec2(lo.x + gx * step, lo.y + gy * step); };
    // Corners in order around the cell: (0,0) (1,0) (1,1) (0,1); the polygon of the inside
    // part visits corners and edge crossings in that order.
    static constexpr int cornerX[4] = {0, 1, 1, 0};
    static constexpr int cornerY[4] = {0, 0, 1, 1};
    for (int y = 0; y + 1 < ny; ++y) {
        for (int x = 0; x + 1 < nx; ++x) {
            float v[4];
            int inside = 0;
            for (int c = 0; c < 4; ++c) {
                v[c] = at(x + cornerX[c], y + cornerY[c]);
                inside += v[c] >= iso;
            }
            if (inside == 0)
                continue;
            const uint32_t first = uint32_t(_positions.size());
            // The polygon's points in the plane, and which of them lie on the outline.
            Vec2 ring[8];
            bool onOutline[8];
            int ringSize = 0;
            for (int c = 0; c < 4; ++c) {
                const int n = (c + 1) & 3;
                const bool in = v[c] >= iso, nextIn = v[n] >= iso;
                if (in) {
                    ring[ringSize] = plane(float(x + cornerX[c]), float(y + cornerY[c]));
                    onOutline[ringSize++] = false;
                }
                if (in != nextIn) {
                    const float t = std::clamp((iso - v[c]) / (v[n] - v[c]), 0.0f, 1.0f);
                    ring[ringSize] = plane(x + cornerX[c] + t * (cornerX[n] - cornerX[c]),
                                           y + cornerY[c] + t * (cornerY[n] - cornerY[c]));
                    onOutline[ringSize++] = true;
                }
            }
            for (int i = 0; i < ringSize; ++i)
                _positions.push_back(Vec3(toLocal * Vec4(ring[i], z, 1.0f)));
            // An edge between two outline points is a piece of the outline; the polygon runs
            // counter-clockwise, so the fluid lies to its left and a piece running leftwards
            // (within about 60 degrees) faces up.
            for (int i = 0; i < ringSize; ++i) {
                const int n = (i + 1) % ringSize;
                const Vec2 d = ring[n] - ring[i];
                if (onOutline[i] && onOutline[n] && d.x < -0.45f * glm::length(d)) {
                    _top.push_back(ring[i]);
                    _top.push_back(ring[n]);
                }
            }
            // Corners run counter-clockwise seen from -z: wind the fan the other way so the
            // front faces look at the camera.
            const uint32_t count = uint32_t(_positions.size()) - first;
            for (uint32_t i = 1; i + 1 < count; ++i) {
                _indices.push_back(first);
                _indices.push_back(first + i + 1);
                _indices.push_back(first + i);
            }
        }
    }
    if (_normals.capacity() < _positions.size())
        _normals.reserve(_positions.capacity());
    _normals.assign(_positions.size(), Vec3(toLocal * Vec4(0, 0, -1, 0)));
    out.Assign(_positions, _normals, _indices);
}

void FluidSurface::BuildTopLine(float width, float z, const Mat4& toLocal, Mesh& out)
{
    _positions.clear();
    _indices.clear();
    if (!(width > 0)) {
        out.Clear();
        return;
    }
    const Vec2 down(0, width);
    for (size_t i = 0; i + 1 < _top.size(); i += 2) {
        // Each piece runs right to left: its band is left-top, right-top, right-bottom,
        // left-bottom, wound as the surface is (front faces toward -z).
        const Vec2 right = _top[i], left = _top[i + 1];
        const uint32_t first = uint32_t(_positions.size());
        for (const Vec2& p : {left, right, right - down, left - down})
            _positions.push_back(Vec3(toLocal * Vec4(p, z, 1.0f)));
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            _indices.push_back(first + k);
    }
    if (_normals.capacity() < _positions.size())
        _normals.reserve(_positions.capacity());
    _normals.assign(_positions.size(), Vec3(toLocal * Vec4(0, 0, -1, 0)));
    out.Assign(_positions, _normals, _indices);
}

} // namespace engine
