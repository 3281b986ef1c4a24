#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// Keeps the ammunition rows in step with BulletsInfo: a redraw request sets the whole row
// from the supply; a UIUpdate switches off the widget of the shot just spent.
class BulletsInfoDrawer : public ecs::IRunSystem {
public:
    explicit BulletsInfoDrawer(ecs::World& world);
    void Run(ecs::Systems& systems) override;

    int bulletsCount = 0; // the supply last read

private:
    ecs::Filter& _screenUpdate;
    ecs::Filter& _view;
    ecs::Filter& _bullets;
    ecs::Filter& _resetBulletInfo;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora::UI
