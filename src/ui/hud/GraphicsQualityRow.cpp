/*
 * Links a settings toggle to the graphics quality, where on means low. OnCreated sets the toggle
 * from the current setting, and each later change goes through Apply, which updates the running
 * setting and the stored preference and then the label.
 */
#include "ui/hud/GraphicsQualityRow.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace Modules::Velmora::UI {

void GraphicsQualityRow::Describe(engine::SchemaBuilder<GraphicsQualityRow>& s)
{
    s.Field("toggle", &GraphicsQualityRow::toggle).Field("_stateLabel", &GraphicsQualityRow::_stateLabel);
}

void GraphicsQualityRow::OnCreated()
{
    auto* box = toggle.Get();
    if (!box) {
        engine::Log::Errorf("GraphicsQualityRow on \"{}\": toggle is not set", GetSceneObject().Name());
        return;
    }
    // The quality in force (the saved choice, or this run's --quality) sets the switch.
    const auto* settings = GetEngine().TryService<engine::GraphicsSettings>();
    // Set without notifying, so that showing the row does not save a choice. With no settings
    // service the switch stays off, which reads as HIGH.
    box->SetIsOnWithoutNotify(settings && settings->Quality == engine::GraphicsQuality::Low);
    // The token is held by value, so a call arriving after the row is gone can check it without
    // touching the row.
    box->OnValueChanged.AddListener([this, token = Token()](bool isOn) {
        if (token->Alive)
            Apply(isOn);
    });
    ShowState();
}

void GraphicsQualityRow::Apply(bool low)
{
    if (auto* settings = GetEngine().TryService<engine::GraphicsSettings>())
        settings->Quality = low ? engine::GraphicsQuality::Low : engine::GraphicsQuality::High;
    // Stored as 0 for low and 1 for high, the opposite of the toggle's state.
    if (auto* prefs = GetEngine().TryService<engine::Prefs>())
        prefs->SetInt(engine::GraphicsSettings::QualityKey, low ? 0 : 1);
    ShowState();
}

void GraphicsQualityRow::ShowState()
{
    if (auto* label = _stateLabel.Get())
        if (auto* box = toggle.Get())
            label->SetText(box->IsOn() ? "<b>LOW</b>" : "<b>HIGH</b>");
}

} // namespace Modules::Velmora::UI
