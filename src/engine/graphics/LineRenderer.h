#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/graphics/Renderer.h"

#include <vector>

namespace engine {

template <class T>
class SchemaBuilder;

// A polyline drawn as a flat ribbon that turns to face the camera (ropes, aim
// guides). Width runs linearly from StartWidth at the first point to EndWidth at the
// last. The colour multiplies the material's colour when there is a material.
class LineRenderer : public Renderer {
public:
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    Color Colour = Color::White();
    Color EndColour = Color::White(); // used when UseEndColour is set
    bool UseEndColour = false;
    // Points are world positions; otherwise local to this object's transform.
    bool UseWorldSpace = true;
    bool Loop = false;

    const std::vector<Vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }
    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Resizes the list (new points at the origin).
    void SetPositionCount(int count);
    // Out-of-range indices are ignored.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;

    // The points in world space.
    std::vector<Vec3> WorldPositions() const;
    float WidthAt(float t) const { return StartWidth + (EndWidth - StartWidth) * t; }
    Color ColourAt(float t) const;

    Bounds WorldBounds() const override;

    static void Describe(SchemaBuilder<LineRenderer>& s);

private:
    std::vector<Vec3> _positions;
};

} // namespace engine
