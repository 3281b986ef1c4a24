/*
 * Turns the level index into a label and, on Init, raises the signal that makes LevelInfoDrawer
 * fill it in.
 */
#include "ui/hud/LevelInfoPanel.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"

#include <fmt/format.h>

namespace Modules::Velmora::UI {

void LevelInfoPanel::Describe(engine::SchemaBuilder<LevelInfoPanel>& s) { s.Field("_levelNum", &LevelInfoPanel::_levelNum); }

void LevelInfoPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<LevelInfoPanelComponent>(screen).View = this;
    // This signal also serves the level label, because LevelInfoDrawer listens for it.
    world.Get<ResetBulletsInfoSignal>(world.NewEntity());
}

void LevelInfoPanel::UpdateLevelNumText(int currentLevel)
{
    // Index 0 is shown as "Level 1".
    if (engine::ui::Text* text = _levelNum.Get())
        text->SetText(fmt::format("Level {0}", currentLevel + 1));
}

} // namespace Modules::Velmora::UI
