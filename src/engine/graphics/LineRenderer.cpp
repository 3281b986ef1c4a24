/*
 * Keeps the points of a line and derives their world positions, colours and bounds. Points are
 * stored as given and pass through the transform only when read with UseWorldSpace off, so
 * toggling that flag reinterprets the same numbers.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count)
{
    // A negative count is taken as zero and empties the list.
    const size_t n = static_cast<size_t>(std::max(count, 0));
    // Trails and ropes grow a point at a time: one allocation for the usual lengths rather
    // than one per doubling.
    if (n > _positions.capacity())
        _positions.reserve(std::max<size_t>(n, 16));
    _positions.resize(n, Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& position)
{
    if (index >= 0 && index < PositionCount())
        _positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? _positions[static_cast<size_t>(index)] : Vec3(0);
}

std::vector<Vec3> LineRenderer::WorldPositions() const
{
    if (UseWorldSpace)
        return _positions;
    std::vector<Vec3> world;
    world.reserve(_positions.size());
    const Mat4& m = GetTransform().LocalToWorld();
    for (const Vec3& p : _positions)
        world.emplace_back(m * Vec4(p, 1));
    return world;
}

Color LineRenderer::ColourAt(float t) const
{
    if (!UseEndColour)
        return Colour;
    // Linear and not clamped: from 0.2 to 0.6, t = 0.25 gives 0.3, while t above 1 runs past the
    // end colour.
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(Colour.r, EndColour.r), mix(Colour.g, EndColour.g), mix(Colour.b, EndColour.b), mix(Colour.a, EndColour.a)};
}

Bounds LineRenderer::WorldBounds() const
{
    if (_positions.empty())
        return {GetTransform().Position(), Vec3(0)};
    const Mat4& m = GetTransform().LocalToWorld();
    auto world = [&](const Vec3& p) { return UseWorldSpace ? p : Vec3(m * Vec4(p, 1)); };
    // Starting from the first point, not from zero, keeps the world origin out of the box of a
    // distant line.
    Vec3 lo = world(_positions[0]), hi = lo;
    for (const Vec3& p : _positions) {
        Vec3 w = world(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    // The box so far encloses only the bare points; the ribbon has width, so the wider end is
    // added as a margin.
    b.Expand(std::max(StartWidth, EndWidth));
    return b;
}

} // namespace engine
