/*
 * Copies the current level from the injected session data to the level panels whenever either
 * signal is present.
 */
#include "ui/hud/LevelInfoDrawer.h"

#include "ecs/World.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/LevelInfoPanel.h"

namespace Modules::Velmora::UI {

LevelInfoDrawer::LevelInfoDrawer(ecs::World& world)
    : _screenUpdate(world.Filter<UICoreECS::UIUpdate>().End()), _view(world.Filter<LevelInfoPanelComponent>().End()),
      _resetBulletInfo(world.Filter<ResetBulletsInfoSignal>().End())
{
}

void LevelInfoDrawer::Run(ecs::Systems&)
{
    // Both signals together cause a single draw. The reset signal is shared with the ammunition
    // row, so either panel's request refreshes both.
    if (!_resetBulletInfo.IsEmpty() || !_screenUpdate.IsEmpty())
        Draw();
}

void LevelInfoDrawer::Draw()
{
    for (ecs::Entity e : _view)
        if (LevelInfoPanel* panel = _world->Get<LevelInfoPanelComponent>(e).View.Get())
            panel->UpdateLevelNumText(_sessionData->CurrentLevel);
}

} // namespace Modules::Velmora::UI
