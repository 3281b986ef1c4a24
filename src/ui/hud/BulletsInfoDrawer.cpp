/*
 * Passes the current supply from the last BulletsInfo entity to every ammunition panel when a
 * signal asks for it. The redraw request is handled before UIUpdate. When both are present in one
 * run, the row is set whole first, and the second step then finds its widget already off.
 */
#include "ui/hud/BulletsInfoDrawer.h"

#include "ecs/World.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/BulletsInfoPanel.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::UI {

BulletsInfoDrawer::BulletsInfoDrawer(ecs::World& world)
    : _screenUpdate(world.Filter<UICoreECS::UIUpdate>().End()), _view(world.Filter<BulletsInfoPanelComponent>().End()),
      _bullets(world.Filter<BulletsInfo>().End()), _resetBulletInfo(world.Filter<ResetBulletsInfoSignal>().End())
{
}

void BulletsInfoDrawer::Run(ecs::Systems&)
{
    ecs::World& world = *_world;
    if (!_resetBulletInfo.IsEmpty())
        for (ecs::Entity e : _view) {
            // Without any BulletsInfo a redraw repeats the supply last read, which is 0 before the
            // first reading.
            if (!_bullets.IsEmpty())
                bulletsCount = world.Get<BulletsInfo>(_bullets.Last()).BulletsAmmount;
            if (BulletsInfoPanel* panel = world.Get<BulletsInfoPanelComponent>(e).View.Get())
                panel->ResetBulletInfo(bulletsCount);
        }
    if (!_screenUpdate.IsEmpty())
        for (ecs::Entity e : _view) {
            // No BulletsInfo left means every shot is spent.
            bulletsCount = _bullets.IsEmpty() ? 0 : world.Get<BulletsInfo>(_bullets.Last()).BulletsAmmount;
            // With 2 shots left the widget at index 2 goes off, while 0 and 1 stay on.
            if (BulletsInfoPanel* panel = world.Get<BulletsInfoPanelComponent>(e).View.Get())
                panel->UpdateBulletsAmmountText(bulletsCount);
        }
}

} // namespace Modules::Velmora::UI
