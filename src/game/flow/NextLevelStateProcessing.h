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

// Entering NextLevelState asks for the level of the current number; once it is in place
// (LevelSpawnedSignal while still in this state) the tap-to-start screen is requested.
class NextLevelStateProcessing : public ecs::IRunSystem {
public:
    explicit NextLevelStateProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _signal;
    ecs::Filter& _levelSpawned;
    ecs::Filter& _nextLevel;
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora::EventGroup
