#include "bridges/AngleHelper.h"

#include <cmath>

namespace Modules::Utils {

float AngleHelper::Normalize(float angle)
{
    float a = std::fmod(angle, 360.0f);
    if (a < 0)
        a += 360.0f;
    return a < 360.0f ? a : 0.0f; // -1e-9 + 360 rounds to 360
}

bool AngleHelper::IsAngleInRange(float angle, float min, float max)
{
    angle = Normalize(angle);
    min = Normalize(min);
    max = Normalize(max);
    if (min < max)
        return min < angle && angle < max;
    return angle < max || angle > min;
}

float AngleHelper::GetAnglePosition(float angle, float min, float max)
{
    if (!IsAngleInRange(angle, min, max))
        return 0;
    angle = Normalize(angle);
    min = Normalize(min);
    max = Normalize(max);
    const float a = angle < min ? angle + 360.0f : angle;
    // min == max is the whole circle but that one angle, as in IsAngleInRange (taking max
    // itself would divide by zero).
    const float m = min >= max ? max + 360.0f : max;
    return (a - min) / (m - min);
}

} // namespace Modules::Utils
