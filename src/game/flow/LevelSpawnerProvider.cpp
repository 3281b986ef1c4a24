#include "game/flow/LevelSpawnerProvider.h"

#include "ecs/Systems.h"
#include "engine/content/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/flow/AddressableLevelSpawner.h"
#include "game/flow/LevelLoadingView.h"
#include "game/flow/LevelsCollection.h"
#include "game/flow/LoadLevelProgression.h"
#include "game/flow/SpawnedLevelCleanupSystem.h"
#include "root/components/LevelFlowComponents.h"
#include "views/ViewComponents.h"

namespace Modules::LevelSpawner {

void LevelSpawnerProvider::Describe(engine::SchemaBuilder<LevelSpawnerProvider>& s)
{
    s.Field("_levels", &LevelSpawnerProvider::_levels)
        .Field("_levelLoadingView", &LevelSpawnerProvider::_levelLoadingView);
}

std::unique_ptr<ecs::Systems> LevelSpawnerProvider::GetSystems(ecs::World& world, ecs::Systems&,
                                                               ecs::Systems& mainSystems)
{
    if (!_levels)
        engine::Log::Errorf("LevelSpawnerProvider on '{}': no _levels collection; no level can be loaded",
                            GetSceneObject().Name());
    else if (_levels->Key().empty()) // a loaded collection had its problems reported with the file
        for (const auto& problem : _levels->Problems())
            engine::Log::Error(problem);

    auto& eng = GetEngine();
    if (auto* random = eng.TryService<engine::Random>(); random && _levels)
        _levels->SetRandom(random);
    auto systems = std::make_unique<ecs::Systems>(world, "LevelSpawner");
    systems->OneFrame<LevelSpawnedSignal>()
        .Add(std::make_unique<AddressableLevelSpawner>(world, _levels, _levelLoadingView,
                                                       eng.TryService<engine::AssetLoader>(), &eng.GetScene()))
        .OneFrame<SpawnLevelSignal>()
        .Add(std::make_unique<SpawnedLevelCleanupSystem>(world));
    // Replacing a level relies on destroying an entity taking its view along; the view hub
    // installs the same reset, but the spawner must not depend on that provider being listed.
    world.SetReset<ViewHub::EngineView>(&ViewHub::EngineView::CustomReset);
    mainSystems.Register(LoadLevelProgression(&eng));
    if (_levels)
        mainSystems.Register(_levels); // the level map draws its chapters from it
    return systems;
}

} // namespace Modules::LevelSpawner
