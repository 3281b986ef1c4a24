#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/components/PlayerRecords.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora::EventGroup {

// A won round advances the level number and stores it at once, before any screen shows,
// keeps the level's best stars, then shows the success screen and its stars. Entering it
// again advances again. A replay of a won level (from the level map) leaves the number
// where it was and ends there.
class RoundCompletedStateProcessing : public ecs::IRunSystem {
public:
    explicit RoundCompletedStateProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _signal;
    ecs::Inject<engine::Engine> _engine{this};
    ecs::Inject<LevelSpawner::LevelProgressionInfo> _progression{this};
    ecs::Inject<PlayerRecords> _records{this, ecs::Optional};
};

} // namespace Modules::Velmora::EventGroup
