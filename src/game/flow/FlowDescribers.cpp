/*
 * Registers describers for three level spawner components in a single ComponentInspector call.
 */
#include "game/flow/FlowDescribers.h"

#include "game/flow/LevelSpawnerComponents.h"
#include "root/ComponentInspector.h"

void RegisterFlowDescribers()
{
    using namespace Modules::LevelSpawner;
    ComponentInspector::RegisterDescribers<AddressableLevelAsset, AssetSpawnedTag, CleanEntityTag>();
}
