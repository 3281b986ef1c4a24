/*
 * Runs a kill message as two independent per-frame effects, a fade and a scale pop. NewText resets
 * both and OnFrame advances them on unscaled time, with the text's own alpha serving as the
 * running flag.
 */
#include "ui/hud/KillInfoPanel.h"

#include "ecs/World.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/content/Schema.h"
#include "ui/hud/HudPanelComponents.h"

#include <algorithm>

namespace Modules::Velmora::UI {

void KillInfoPanel::Describe(engine::SchemaBuilder<KillInfoPanel>& s) { s.Field("Text", &KillInfoPanel::Text); }

void KillInfoPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<KillInfoPanelComponent>(screen).View = this;
    if (engine::ui::Text* text = Text.Get())
        text->SetText({});
}

void KillInfoPanel::NewText(std::string str, float lifetime)
{
    currentTextLifetime = lifetime;
    if (engine::ui::Text* text = Text.Get()) {
        text->SetText(std::move(str));
        text->SetAlpha(1);
        _popClock = 0;
        text->GetTransform().SetLocalScale(engine::Vec3(PopFrom));
    }
}

void KillInfoPanel::OnFrame()
{
    engine::ui::Text* text = Text.Get();
    // Zero alpha means idle, which also stops a pop cut short by a brief lifetime; NewText
    // restarts the scale anyway.
    if (!text || text->Alpha() <= 0)
        return;
    // A message without a lifetime is gone at once rather than dividing by zero.
    const float real = GetEngine().GetTime().unscaledDeltaTime;
    // The fade is linear: with a lifetime of 2 s, a 0.1 s frame takes off 0.05.
    const float step = currentTextLifetime > 0 ? real / currentTextLifetime : 1.0f;
    text->SetAlpha(std::max(0.0f, text->Alpha() - step));
    if (_popClock < PopSeconds) {
        _popClock = std::min(PopSeconds, _popClock + real);
        const float settle = engine::Evaluate(engine::Ease::OutBack, _popClock / PopSeconds);
        // OutBack runs past 1 before settling, so the scale dips below full size: 1.1 gives 1.4 -
        // 0.44 = 0.96.
        text->GetTransform().SetLocalScale(engine::Vec3(PopFrom + (1 - PopFrom) * settle));
    }
}

} // namespace Modules::Velmora::UI
