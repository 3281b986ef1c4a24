#pragma once

namespace Modules::Utils {

// Angle arithmetic in degrees on [0, 360).
struct AngleHelper {
    static float Normalize(float angle);
    // Strictly inside (min, max), the range running from min up through 360 and on past 0
    // when min >= max (min == max: every angle but that one).
    static bool IsAngleInRange(float angle, float min, float max);
    // Where the angle lies in the range, from 0 at min to 1 at max; 0 outside it.
    static float GetAnglePosition(float angle, float min, float max);
};

} // namespace Modules::Utils
