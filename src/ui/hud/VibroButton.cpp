/*
 * Keeps a toggle, its label and the vibration controller in step, the toggle being the inverse of
 * the vibration setting. OnCreated loads the stored choice and subscribes, OnFirstFrame passes the
 * choice on, and Restart handles later changes. The preference is read here but not written.
 */
#include "ui/hud/VibroButton.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "services/analytics/VibrationController.h"

namespace Modules::CoreGame::UI {

void VibroButton::Describe(engine::SchemaBuilder<VibroButton>& s)
{
    s.Field("toggle", &VibroButton::toggle).Field("_stateLabel", &VibroButton::_stateLabel);
}

void VibroButton::OnCreated()
{
    auto* box = toggle.Get();
    if (!box) {
        engine::Log::Errorf("VibroButton on \"{}\": toggle is not set", GetSceneObject().Name());
        return;
    }
    auto* prefs = GetEngine().TryService<engine::Prefs>();
    // A missing store or key counts as 1, which means vibration on and the toggle off.
    const int stored = prefs ? prefs->GetInt(VibrationController::VibroOnKey, 1) : 1;
    box->SetIsOnWithoutNotify(stored != 1);
    // The token is checked before this is used, in case the toggle outlives the button.
    box->OnValueChanged.AddListener([this, token = Token()](bool isOn) {
        if (token->Alive)
            Restart(isOn);
    });
    ShowState();
}

void VibroButton::OnFirstFrame()
{
    // Reads the toggle rather than the preference, so a change made before this frame is
    // respected.
    if (auto* box = toggle.Get())
        if (auto* vibration = VibrationController::Instance())
            vibration->SetIsVibroActive(!box->IsOn());
}

void VibroButton::Restart(bool isOn)
{
    if (auto* vibration = VibrationController::Instance())
        vibration->SetIsVibroActive(!isOn);
    ShowState();
}

void VibroButton::ShowState()
{
    if (auto* label = _stateLabel.Get())
        if (auto* box = toggle.Get())
            label->SetText(box->IsOn() ? "<b>OFF</b>" : "<b>ON</b>");
}

} // namespace Modules::CoreGame::UI
