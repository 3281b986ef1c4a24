#pragma once

// The shot's angle conventions, shared by the spawner, the trajectory preview and the aim
// planner. Angles in degrees from straight up, positive towards +x, in the plane z = 0.

#include "engine/math/Math.h"

#include <cmath>

namespace Modules::Velmora::Shooting::ShotMath {

// theta = aim value x 359 + yaw (359, not 360: an aim of 0.25 with yaw 0 gives 89.75).
inline float ShotAngle(float aimValue, float yawDegrees) { return aimValue * 359.0f + yawDegrees; }

// (cos radian, sin radian).
inline engine::Vec2 RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

// The unit flight direction (sin theta, cos theta, 0): 0 points up, 90 along +x.
inline engine::Vec3 ShotDirection(float angleDegrees)
{
    const engine::Vec2 v = RadianToVector2(glm::radians(angleDegrees));
    return {v.y, v.x, 0};
}

// The yaw of a view: the Y Euler angle of its world rotation, degrees in [0, 360).
float Yaw(const engine::Quat& rotation);

} // namespace Modules::Velmora::Shooting::ShotMath
