#pragma once

#include "engine/math/Math.h"

namespace engine::ui {

// Axis-aligned rectangle; on screen in pixels with the origin bottom-left, +y up.
struct Rect {
    Vec2 Min{0};
    Vec2 Size{0};

    Vec2 Max() const { return Min + Size; }
    Vec2 Centre() const { return Min + Size * 0.5f; }
    // Half-open, so two rectangles that share an edge never both contain a point on it.
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.y >= Min.y && p.x < Min.x + Size.x && p.y < Min.y + Size.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine::ui
