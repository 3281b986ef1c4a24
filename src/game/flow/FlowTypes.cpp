/*
 * Binds the round flow's C++ types to the names the content registry knows them by, configs and
 * behaviours in one chain, then has the camera module add its own.
 */
#include "game/flow/FlowTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/CameraTypes.h"
#include "game/flow/AdActionsDispatcherProvider.h"
#include "game/flow/AnimatedLevelLoadingView.h"
#include "game/flow/LevelSpawnerProvider.h"
#include "game/flow/LevelHintTemplate.h"
#include "game/flow/LevelTemplate.h"
#include "game/flow/LevelsCollection.h"

void RegisterFlowTypes(engine::TypeRegistry& registry)
{
    using namespace Modules::LevelSpawner;
    // The names are strings of their own: renaming a class does not change the name it is
    // registered under.
    registry.Config<LevelsCollection>("LevelsCollection")
        .Behaviour<LevelSpawnerProvider>("LevelSpawnerProvider")
        .Behaviour<AnimatedLevelLoadingView>("AnimatedLevelLoadingView")
        .Behaviour<LevelTemplate>("LevelTemplate")
        .Behaviour<LevelHintTemplate>("LevelHintTemplate")
        // The ads' systems provider: the ads service sits below the ECS host it plugs into.
        .Config<Modules::BaseAds::AdActionsDispatcherProvider>("AdActionsDispatcherProvider");
    Modules::CameraUtils::RegisterCameraTypes(registry);
}
