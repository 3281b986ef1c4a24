/*
 * Turns a pending StarsInfoUpdateTag into a star display. Run adds up the shots of all BulletsInfo
 * entities, looks for a Destructible that is still Collectable, and gives both results, with the
 * level's thresholds, to the panels. The filters are built in the constructor and read again on
 * each run.
 */
#include "ui/hud/StarsInfoDrawer.h"

#include "ecs/World.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/StarsInfoPanel.h"

namespace Modules::Velmora::UI {

StarsInfoDrawer::StarsInfoDrawer(ecs::World& world)
    : _screenUpdate(world.Filter<StarsInfoUpdateTag>().End()), _view(world.Filter<StarsInfoPanelComponent>().End()),
      _bullets(world.Filter<BulletsInfo>().End()), _levelInfo(world.Filter<LevelInfo>().End()),
      _destructibles(world.Filter<Destructible>().End())
{
}

void StarsInfoDrawer::Run(ecs::Systems&)
{
    if (_screenUpdate.IsEmpty())
        return;
    ecs::World& world = *_world;
    // The shots left and the penalty are the same for every panel and level.
    int ammount = 0;
    for (ecs::Entity b : _bullets)
        ammount += world.Get<BulletsInfo>(b).BulletsAmmount;
    bool penalty = false;
    for (ecs::Entity d : _destructibles)
        penalty = penalty || world.Get<Destructible>(d).Collectable;
    for (ecs::Entity signal : _screenUpdate) {
        for (ecs::Entity e : _view) {
            StarsInfoPanel* panel = world.Get<StarsInfoPanelComponent>(e).View.Get();
            if (!panel)
                continue;
            for (ecs::Entity level : _levelInfo) {
                const LevelInfo info = world.Get<LevelInfo>(level);
                // The reset has to come first, because ShowStars hides nothing itself. With
                // several LevelInfo entities, the last one decides what stays on screen.
                panel->ResetStart();
                panel->ShowStars(ammount, info.MinStars, info.MaxStars, penalty);
            }
        }
        // Removed even when no panel was found, so a signal does not wait for a later screen.
        world.Del<StarsInfoUpdateTag>(signal);
    }
}

} // namespace Modules::Velmora::UI
