/*
 * Records each vibration with its frame and clamped strength, then passes it to the rumble
 * callback if one is set.
 */
#include "services/analytics/LocalHaptics.h"

#include "engine/core/Time.h"

#include <algorithm>

void LocalHaptics::Vibrate(std::string_view pattern, int durationMs, int amplitude)
{
    amplitude = std::clamp(amplitude, 1, 255);
    // A frame count of 10 is stamped 9; counts 0 and 1 both give 0.
    const int frame = std::max(0, int(_time.frameCount) - 1);
    _played.push_back({frame, std::string(pattern), durationMs, amplitude});
    if (_rumble)
        _rumble(durationMs, amplitude);
}
