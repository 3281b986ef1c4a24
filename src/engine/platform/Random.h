#pragma once

#include <cstdint>

namespace engine {

// The game's one seedable random generator (xoshiro256**, seeded through splitmix64).
// The same seed gives the same sequence of draws on every machine, which keeps headless
// runs and level solutions deterministic.
class Random {
public:
    Random() { Seed(0x5eed); }
    explicit Random(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included; min when max <= min.
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);

    uint64_t NextU64();

private:
    uint64_t _s[4] = {};
};

} // namespace engine
