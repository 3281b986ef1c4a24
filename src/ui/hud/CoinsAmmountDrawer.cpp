/*
 * Turns coins marked with CoinsUIAmmountSignal into floating texts and then deletes their
 * entities. Nothing happens without a UIUpdate, so marked coins are left untouched by this system
 * until one arrives. Each coin's amount goes to every coin panel, which picks a free text for it.
 */
#include "ui/hud/CoinsAmmountDrawer.h"

#include "ecs/World.h"
#include "engine/core/Transform.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/CoinsUIInfo.h"
#include "ui/hud/HudPanelComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::UI {

CoinsAmmountDrawer::CoinsAmmountDrawer(ecs::World& world)
    : _screenUpdate(world.Filter<UICoreECS::UIUpdate>().End()), _view(world.Filter<CoinsUIInfoComponent>().End()),
      _coins(world.Filter<Coin, CoinsUIAmmountSignal, ViewHub::EngineView>().End())
{
}

void CoinsAmmountDrawer::Run(ecs::Systems&)
{
    if (_screenUpdate.IsEmpty() || _coins.IsEmpty())
        return;
    ecs::World& world = *_world;
    for (ecs::Entity coin : _coins) {
        const engine::Transform* view = world.Get<ViewHub::EngineView>(coin).Transform.Get();
        // The amount and position are read before the entity is deleted, since its components go
        // with it. A coin whose view is gone has no position to show, so it is deleted without a
        // text.
        if (view) {
            const int ammount = world.Get<Coin>(coin).CoinsAmmount;
            for (ecs::Entity e : _view)
                if (CoinsUIInfo* panel = world.Get<CoinsUIInfoComponent>(e).View.Get())
                    panel->ShowCoinsFloatingAmmountInfo(ammount, view->Position());
        }
        // A shot coin goes even when no panel shows it; its view goes with the entity.
        world.DelEntity(coin);
    }
}

} // namespace Modules::Velmora::UI
