#pragma once

#include "engine/math/Math.h"

namespace engine {

// A half-line: origin and unit direction.
struct Ray {
    Vec3 Origin{0};
    Vec3 Direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace engine
