#include "engine/math/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A fixed permutation so that runs are deterministic.
const std::array<uint8_t, 256>& Permutation()
{
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<uint8_t>(i);
        uint32_t state = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
            std::swap(t[i], t[j]);
        }
        return t;
    }();
    return table;
}

float Gradient(int cell)
{
    // Gradients in [-1, 1], never zero, so that the noise keeps moving.
    uint8_t h = Permutation()[static_cast<uint8_t>(cell)];
    return (static_cast<float>(h) / 255.0f) * 2.0f - 1.0f;
}

} // namespace

float PerlinNoise::Sample(float x)
{
    float cell = std::floor(x);
    int i = static_cast<int>(cell);
    float t = x - cell;
    float fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    float a = Gradient(i) * t;
    float b = Gradient(i + 1) * (t - 1.0f);
    // The raw value stays within [-0.5, 0.5]; scale to [-1, 1].
    return 2.0f * (a + (b - a) * fade);
}

} // namespace engine
