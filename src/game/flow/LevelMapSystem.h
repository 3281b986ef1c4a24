#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/components/LevelProgressionInfo.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::EventGroup {

// Serves the level map's PlayLevelRequest. A won level is played again as a replay (the
// saved number stays); the saved number, or "Play", goes back to the tap-to-start screen
// when that level is already waiting there and loads it otherwise. Locked levels and
// requests during a round are ignored. Runs before StateCleanupSystem, so the states it
// enters are entered this frame.
class LevelMapSystem : public ecs::IRunSystem {
public:
    explicit LevelMapSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _requests;
    ecs::Filter& _playing;
    ecs::Filter& _waiting; // a level loaded (or loading) for the next round
    ecs::Inject<LevelSpawner::LevelProgressionInfo> _progression{this};
};

} // namespace Modules::Velmora::EventGroup
