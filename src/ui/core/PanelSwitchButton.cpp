/*
 * Ties a click to one fixed SetActive value. It does not toggle, so opening and closing a panel
 * takes two such buttons with opposite _active values.
 */
#include "ui/core/PanelSwitchButton.h"

#include "engine/platform/Log.h"
#include "ui/core/ScreenButtonListener.h"

namespace UICoreECS {

void PanelSwitchButton::Describe(engine::SchemaBuilder<PanelSwitchButton>& s)
{
    s.Field("_button", &PanelSwitchButton::_button)
        .Field("_panel", &PanelSwitchButton::_panel)
        .Field("_active", &PanelSwitchButton::_active);
}

void PanelSwitchButton::OnCreated()
{
    // An unset panel is only reported; the listener is still added, and its clicks do nothing.
    if (_panel.IsEmpty())
        engine::Log::Errorf("PanelSwitchButton on \"{}\": _panel is not set", GetSceneObject().Name());
    ListenToButton(*this, _button, [this] {
        if (auto* panel = _panel.Get())
            panel->SetActive(_active);
    });
}

} // namespace UICoreECS
