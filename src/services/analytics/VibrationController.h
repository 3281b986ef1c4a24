#pragma once

#include "engine/core/LiveInstances.h"
#include "engine/core/Behaviour.h"
#include "engine/content/AuthoredCall.h"
#include "engine/ui/UiEvent.h"

#include <string_view>

// Short vibrations for hits, cuts, wins and losses, and the player's vibration setting
// ("VibroOn"). A scene singleton: callers go through Instance() and skip when it is null.
// Only the win and fail vibrations respect the setting.
class VibrationController : public engine::Behaviour {
public:
    static constexpr std::string_view VibroOnKey = "VibroOn";

    ~VibrationController() override;
    static VibrationController* Instance() { return _instances.Latest(); }

    void SmallVibrate() { Play("SmallVibrate", 100, 12); }
    void ShortSmallVibrate() { Play("ShortSmallVibrate", 20, 12); }
    void BigVibrate() { Play("BigVibrate", 50, 12); }
    void WinVibrate();
    void FailVibrate();

    bool IsVibroActive() const { return _isVibroActive; }
    // Stores the value (always); a change plays a soft tap when turned on and raises OnValueChanged.
    void SetIsVibroActive(bool active);
    engine::ui::UiEvent<>& OnValueChanged() { return _onValueChanged; }

    static void Describe(engine::SchemaBuilder<VibrationController>& s);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Play(std::string_view pattern, int durationMs, int amplitude);

    static inline engine::LiveInstances<VibrationController> _instances;
    bool _isVibroActive = true;
    engine::ui::UiEvent<> _onValueChanged;
    std::vector<engine::AuthoredCall> _onValueChangedCalls; // content's "onValueChanged"
};
