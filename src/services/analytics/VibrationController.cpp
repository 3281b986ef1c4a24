/*
 * Plays named vibrations through the haptics service, if there is one, and keeps the player's
 * vibration setting. The vibration methods go through Play, while SetIsVibroActive stores the
 * setting and tells code listeners first, then the calls authored in content.
 */
#include "services/analytics/VibrationController.h"

#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "services/analytics/IHaptics.h"

void VibrationController::Describe(engine::SchemaBuilder<VibrationController>& s)
{
    s.Field("onValueChanged", &VibrationController::_onValueChangedCalls)
        .Method("SmallVibrate", &VibrationController::SmallVibrate)
        .Method("ShortSmallVibrate", &VibrationController::ShortSmallVibrate);
}

VibrationController::~VibrationController()
{
    _instances.Remove(this);
}

void VibrationController::OnCreated() { _instances.Add(this); }

void VibrationController::OnDestroyed()
{
    _instances.Remove(this);
}

void VibrationController::Play(std::string_view pattern, int durationMs, int amplitude)
{
    if (auto* haptics = GetEngine().TryService<IHaptics>())
        haptics->Vibrate(pattern, durationMs, amplitude);
}

void VibrationController::WinVibrate()
{
    if (_isVibroActive)
        Play("WinVibrate", 100, 12);
}

void VibrationController::FailVibrate()
{
    if (_isVibroActive)
        Play("FailVibrate", 50, 12);
}

void VibrationController::SetIsVibroActive(bool active)
{
    // Written before the comparison below, so the store receives the value even when the member
    // already holds it.
    if (auto* prefs = GetEngine().TryService<engine::Prefs>()) {
        prefs->SetInt(VibroOnKey, active ? 1 : 0);
        prefs->Save();
    }
    if (active == _isVibroActive)
        return;
    // Updated before the listeners run, so a listener that calls IsVibroActive reads the new
    // value.
    _isVibroActive = active;
    // The tap confirms switching on; switching off stays silent but still notifies.
    if (active)
        if (auto* haptics = GetEngine().TryService<IHaptics>())
            haptics->PlaySoftImpact();
    _onValueChanged.Invoke();
    engine::Invoke(_onValueChangedCalls);
}
