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

namespace Modules::Velmora::EventGroup {

// Entering play shows the in-round HUD and redraws its ammunition row.
class GameplayStateProcessing : public ecs::IRunSystem {
public:
    explicit GameplayStateProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _signal;
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora::EventGroup
