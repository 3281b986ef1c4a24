#pragma once

#include <string_view>

// The haptics library as the game uses it: a plain vibration, and a short soft tap.
// `pattern` names the caller's vibration for diagnostics only.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Vibrate(std::string_view pattern, int durationMs, int amplitude) = 0;
    virtual void PlaySoftImpact() = 0;
};
