#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::LevelSpawner {

// Once the new level is in place (LevelSpawnedSignal), destroys the entities of the level it
// replaces (their views go with them) and releases the old blueprints, so only one level's
// blueprint stays in memory.
class SpawnedLevelCleanupSystem : public ecs::IRunSystem {
public:
    explicit SpawnedLevelCleanupSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _signal;
    ecs::Filter& _prevEntities;
    ecs::Filter& _prevLevel;
};

} // namespace Modules::LevelSpawner
