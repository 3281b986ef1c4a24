#include "services/analytics/LocalHaptics.h"

#include "engine/core/Engine.h"

#include <algorithm>

void LocalHaptics::Vibrate(std::string_view pattern, int durationMs, int amplitude)
{
    amplitude = std::clamp(amplitude, 1, 255);
    auto* eng = engine::Engine::Current();
    const int frame = eng ? std::max(0, int(eng->GetTime().frameCount) - 1) : 0;
    _played.push_back({frame, std::string(pattern), durationMs, amplitude});
    if (_rumble)
        _rumble(durationMs, amplitude);
}
