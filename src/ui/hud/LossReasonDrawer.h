#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// When a round is lost, writes its reason on every loss-reason panel.
class LossReasonDrawer : public ecs::IRunSystem {
public:
    explicit LossReasonDrawer(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _failed;
    ecs::Filter& _view;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora::UI
