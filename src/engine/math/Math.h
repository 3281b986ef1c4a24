#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Angles are degrees at every public interface. Euler angles apply z, then x, then y
// (so rotation = Ry * Rx * Rz); forward = rotation * (0, 0, 1); +y up, +x right.
Quat FromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& rotation);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat AngleAxis(float degrees, const Vec3& axis);

constexpr Vec3 Forward{0, 0, 1};
constexpr Vec3 Up{0, 1, 0};
constexpr Vec3 Right{1, 0, 0};

} // namespace engine
