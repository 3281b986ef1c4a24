/*
 * Puts itself into the screen's LossReasonPanelComponent, through which LossReasonDrawer finds it,
 * and turns the reason it is given into text with LossReasonText.
 */
#include "ui/hud/LossReasonPanel.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "root/components/RoundOutcomeComponents.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::UI {

void LossReasonPanel::Describe(engine::SchemaBuilder<LossReasonPanel>& s) { s.Field("Text", &LossReasonPanel::Text); }

void LossReasonPanel::Init(ecs::World& world, ecs::Entity screen) { world.Get<LossReasonPanelComponent>(screen).View = this; }

void LossReasonPanel::ShowReason(LossReason reason)
{
    // Without a label the call does nothing.
    if (engine::ui::Text* text = Text.Get())
        text->SetText(LossReasonText(reason));
}

} // namespace Modules::Velmora::UI
