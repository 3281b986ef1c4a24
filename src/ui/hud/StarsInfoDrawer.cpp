/*
 * Answers a win signal by gathering the shots left and whether a collectable remains, then handing
 * both to each live panel with the level's thresholds. Earned works out a star count on demand
 * from the same two helpers, without touching a panel or the signal. Run does nothing until a
 * signal exists and consumes it once the panels are served.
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

namespace {
int ShotsLeft(ecs::World& world, ecs::Filter& bullets)
{
    int ammount = 0;
    for (ecs::Entity b : bullets)
        ammount += world.Get<BulletsInfo>(b).BulletsAmmount;
    return ammount;
}

bool CollectableLeft(ecs::World& world, ecs::Filter& destructibles)
{
    // One collectable is enough for the penalty; further ones add nothing, so the search stops at
    // the first.
    for (ecs::Entity d : destructibles)
        if (world.Get<Destructible>(d).Collectable)
            return true;
    return false;
}
} // namespace

int StarsInfoDrawer::Earned(ecs::World& world)
{
    ecs::Filter& levels = world.Filter<LevelInfo>().End();
    if (levels.IsEmpty())
        return 0;
    // Only the first level counts here. With MinStars 2 and MaxStars 5, six shots left earn 3
    // stars, or 2 with the penalty.
    const LevelInfo info = world.Get<LevelInfo>(levels.First());
    return StarsInfoPanel::StarCount(ShotsLeft(world, world.Filter<BulletsInfo>().End()), info.MinStars,
                                     info.MaxStars, CollectableLeft(world, world.Filter<Destructible>().End()));
}

void StarsInfoDrawer::Run(ecs::Systems&)
{
    if (_screenUpdate.IsEmpty())
        return;
    ecs::World& world = *_world;
    // The shots left and the penalty are the same for every panel and level.
    const int ammount = ShotsLeft(world, _bullets);
    const bool penalty = CollectableLeft(world, _destructibles);
    for (ecs::Entity signal : _screenUpdate) {
        for (ecs::Entity e : _view) {
            StarsInfoPanel* panel = world.Get<StarsInfoPanelComponent>(e).View.Get();
            if (!panel)
                continue;
            for (ecs::Entity level : _levelInfo) {
                const LevelInfo info = world.Get<LevelInfo>(level);
                // Stars of an earlier call may still be waiting to appear, so they are cleared
                // first; with several levels the last one's result stays.
                panel->ResetStart();
                panel->ShowStars(ammount, info.MinStars, info.MaxStars, penalty);
            }
        }
        // Removed even when no panel or level was found, so an unanswered signal is not retried on
        // the next run.
        world.Del<StarsInfoUpdateTag>(signal);
    }
}

} // namespace Modules::Velmora::UI
