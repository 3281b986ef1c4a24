#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::UI {

// Advances every tutorial panel by one step on ShowTutorialSignal.
class TutorialController : public ecs::IRunSystem {
public:
    explicit TutorialController(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _view;
    ecs::Filter& _tutorialStep;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora::UI
