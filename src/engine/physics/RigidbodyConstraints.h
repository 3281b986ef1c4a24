#pragma once

#include <cstdint>

namespace engine {

// Axes a rigid body may not move along or turn about (world axes). Bit values are stable
// so content can store them as one integer.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) { return (uint32_t(set) & uint32_t(flags)) != 0; }

} // namespace engine
