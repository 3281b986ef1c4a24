/*
 * Shows a collected count in a label and registers the panel on its screen's entity.
 */
#include "ui/hud/CollectableInfoPanel.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "ui/hud/HudPanelComponents.h"

#include <fmt/format.h>

namespace Modules::Velmora::UI {

void CollectableInfoPanel::Describe(engine::SchemaBuilder<CollectableInfoPanel>& s)
{
    s.Field("_text", &CollectableInfoPanel::_text);
}

void CollectableInfoPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<CollectableInfoPanelComponent>(screen).View = this;
}

void CollectableInfoPanel::UpdateNumText(int collected)
{
    // The count starts at 0, so a first call with 0 leaves the label's text as it was.
    if (collected == num)
        return;
    num = collected;
    if (engine::ui::Text* text = _text.Get())
        text->SetText(fmt::format("{0}", collected));
}

} // namespace Modules::Velmora::UI
