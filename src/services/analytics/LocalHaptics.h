#pragma once

#include "services/analytics/IHaptics.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Time;
}

// Haptics of this machine: every vibration is kept (run reports read Played()) and passed
// to the rumble motor when one is attached (a game controller).
class LocalHaptics : public IHaptics {
public:
    struct Vibration {
        int Frame;
        std::string Pattern;
        int DurationMs;
        int Amplitude; // 1-255
    };
    // Plays a vibration on the device; amplitude 1-255.
    using Rumble = std::function<void(int durationMs, int amplitude)>;

    static constexpr int SoftImpactMs = 30;
    static constexpr int SoftImpactAmplitude = 60;

    // Vibrations are stamped with the frame of `time` (the engine's clock, which outlives this).
    explicit LocalHaptics(const engine::Time& time) : _time(time) {}

    void SetRumble(Rumble rumble) { _rumble = std::move(rumble); }

    void Vibrate(std::string_view pattern, int durationMs, int amplitude) override;
    void PlaySoftImpact() override { Vibrate("SoftImpact", SoftImpactMs, SoftImpactAmplitude); }

    const std::vector<Vibration>& Played() const { return _played; }

private:
    const engine::Time& _time;
    Rumble _rumble;
    std::vector<Vibration> _played;
};
