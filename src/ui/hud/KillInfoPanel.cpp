/*
 * Shows one message at a time and fades it by lowering the label's alpha each frame. The alpha is
 * the only record of progress, so NewText restarts the fade simply by setting it back to 1.
 */
#include "ui/hud/KillInfoPanel.h"

#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/content/Schema.h"
#include "ui/hud/HudPanelComponents.h"

#include <algorithm>

namespace Modules::Velmora::UI {

void KillInfoPanel::Describe(engine::SchemaBuilder<KillInfoPanel>& s) { s.Field("Text", &KillInfoPanel::Text); }

void KillInfoPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<KillInfoPanelComponent>(screen).View = this;
    // Clears the label, so nothing is readable before the first message.
    if (engine::ui::Text* text = Text.Get())
        text->SetText({});
}

void KillInfoPanel::NewText(std::string str, float lifetime)
{
    currentTextLifetime = lifetime;
    if (engine::ui::Text* text = Text.Get()) {
        text->SetText(std::move(str));
        text->SetAlpha(1);
    }
}

void KillInfoPanel::OnFrame()
{
    engine::ui::Text* text = Text.Get();
    if (!text || text->Alpha() <= 0)
        return;
    // A message without a lifetime is gone at once rather than dividing by zero.
    const float step = currentTextLifetime > 0 ? GetEngine().GetTime().unscaledDeltaTime / currentTextLifetime : 1.0f;
    // With a lifetime of 2 seconds and a frame of 0.1, each step is 0.05 and the fade takes 20
    // frames.
    text->SetAlpha(std::max(0.0f, text->Alpha() - step));
}

} // namespace Modules::Velmora::UI
