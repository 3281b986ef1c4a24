#include "game/flow/SpawnedLevelCleanupSystem.h"

#include "ecs/Entity.h"
#include "game/flow/LevelSpawnerComponents.h"
#include "root/components/LevelFlowComponents.h"

namespace Modules::LevelSpawner {

SpawnedLevelCleanupSystem::SpawnedLevelCleanupSystem(ecs::World& world)
    : _signal(world.Filter<LevelSpawnedSignal>().End()),
      _prevEntities(world.Filter<LevelEntityTag, CleanEntityTag>().End()),
      _prevLevel(world.Filter<AddressableLevelAsset, CleanEntityTag>().End())
{
}

void SpawnedLevelCleanupSystem::Run(ecs::Systems&)
{
    if (_signal.IsEmpty())
        return;
    // The old level's root entity takes its whole hierarchy with it (EngineView's reset).
    for (ecs::Entity entity : _prevEntities)
        entity.Destroy();
    // Releasing the handle lets the content cache forget the blueprint; it is freed with its
    // last user, so there is nothing further to unload or collect.
    for (ecs::Entity asset : _prevLevel) {
        asset.Get<AddressableLevelAsset>().Handle.Release();
        asset.Destroy();
    }
}

} // namespace Modules::LevelSpawner
