#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// On StarsInfoUpdateTag (a won round) shows the result stars from the shots left and the
// level's thresholds, a collectable left intact costing the third star; then removes the tag.
class StarsInfoDrawer : public ecs::IRunSystem {
public:
    explicit StarsInfoDrawer(ecs::World& world);
    void Run(ecs::Systems& systems) override;
    // The stars the round as it stands earns (what the panels show on a win); 0 without a
    // level.
    static int Earned(ecs::World& world);

private:
    ecs::Filter& _screenUpdate;
    ecs::Filter& _view;
    ecs::Filter& _bullets;
    ecs::Filter& _levelInfo;
    ecs::Filter& _destructibles;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora::UI
