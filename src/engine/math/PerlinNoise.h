#pragma once

namespace engine {

// Smooth one-dimensional gradient noise in [-1, 1], zero at whole numbers; used for
// camera shake so that the motion is continuous from frame to frame.
class PerlinNoise {
public:
    static float Sample(float x);
    // Independent channels: each seed reads a different stretch of the same noise.
    static float Sample(float x, int seed) { return Sample(x + static_cast<float>(seed) * 57.31f); }
};

} // namespace engine
