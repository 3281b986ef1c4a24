#include "engine/math/Math.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // fmod of a value just below zero can round up to exactly 360.
    if (d >= 360.0f || d < 1e-5f || d > 360.0f - 1e-4f)
        d = 0;
    return d;
}

} // namespace

Quat AngleAxis(float degrees, const Vec3& axis)
{
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat FromEuler(const Vec3& degrees)
{
    // Applied z first, then x, then y.
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}

Vec3 ToEuler(const Quat& rotation)
{
    // R = Ry * Rx * Rz; m[c][r] is row r, column c.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float r12 = m[2][1];
    float sx = glm::clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    float len = glm::length(forward);
    if (!(len > 1e-6f))
        return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: any up will do, keep it stable.
        r = glm::cross(std::abs(f.y) < 0.9f ? Up : Forward, f);
        if (glm::length(r) < 1e-6f)
            r = glm::cross(Right, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

} // namespace engine
