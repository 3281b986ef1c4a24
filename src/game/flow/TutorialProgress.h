#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora {

// Moves the first-round hints along with the play, so none stays up once its step is done:
// "Hold and drag" (step 0) gives way to "Let go to shoot" (step 1) when the bow is fully
// drawn; the shot hides the hints for good; a draw put down unshot brings step 0 back.
class TutorialProgress : public ecs::IRunSystem {
public:
    explicit TutorialProgress(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _panels;
    ecs::Filter& _drawn;
    ecs::Filter& _shot;
    ecs::Filter& _putDown;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora
