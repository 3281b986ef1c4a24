/*
 * Expands one seed into the four-word state and steps that state once per NextU64 call. The ranged
 * draws are built on NextU64, so each of them advances the same sequence.
 */
#include "engine/platform/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::Seed(uint64_t seed)
{
    for (auto& s : _s)
        s = SplitMix(seed);
}

uint64_t Random::NextU64()
{
    uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

float Random::Value()
{
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(NextU64() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max)
{
    // Written as a negated comparison so that a NaN bound also returns min.
    if (!(max > min))
        return min;
    float v = min + (max - min) * Value();
    return v > max ? max : v;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Widened to 64 bits first, because the difference can overflow int. With a span of 10 the
    // limit is a multiple of 10, so each remainder is equally likely.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    uint64_t limit = ~uint64_t(0) - (~uint64_t(0) % span);
    uint64_t x;
    do
        x = NextU64();
    while (x >= limit);
    return int(int64_t(min) + int64_t(x % span));
}

} // namespace engine
