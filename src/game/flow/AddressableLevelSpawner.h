#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/core/Ref.h"
#include "root/TimeService.h"
#include "root/components/LevelProgressionInfo.h"

#include <memory>
#include <string>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class Engine;
class AssetLoader;
class Scene;
} // namespace engine

namespace Modules::LevelSpawner {

class LevelLoadingView;
class LevelsCollection;

// Serves SpawnLevelSignal: loads the blueprint of the current level number behind the loading
// view, and once it is done (and at least MinLoadSeconds after the request) instantiates it,
// makes an entity for every view element in it and raises LevelSpawnedSignal. The old level
// is only tagged here; SpawnedLevelCleanupSystem removes it once the new one is in place.
//
// A level that fails to load is reported once, in the log and on the loading view, and is
// skipped for the rest of the session: the level number moves on (as a win would, without
// saving) and the next number's level loads after ErrorHoldSeconds, so the message can be
// read. Random picks pass it over too, so it is never played in place of another and no
// level plays twice because the number stood still. A new request cancels a load still
// running, so two levels never end up in the world together.
class AddressableLevelSpawner : public ecs::IRunSystem {
public:
    static constexpr float MinLoadSeconds = 0.35f;
    static constexpr float ErrorHoldSeconds = 2.5f;

    AddressableLevelSpawner(ecs::World& world, std::shared_ptr<LevelsCollection> levelsCollection,
                            engine::Ref<LevelLoadingView> loadingView, engine::AssetLoader* loader,
                            engine::Scene* scene);
    void Run(ecs::Systems& systems) override;

    bool isMirrored = false; // mirroring of the last request

private:
    void SpawnLoaded(ecs::Entity asset);
    void LoadFailed(ecs::Entity asset);
    void Request();
    // Starts loading the level of the current number, passing over numbers whose level failed
    // this session, and mirrors the camera for it. False when there is nothing to load.
    bool LoadCurrent(float startTime);
    void StartLoad(const std::string& key, float startTime);
    LevelLoadingView* LoadingView() const;
    // What the loading view says; level numbers count from 1 on screen.
    static std::string FailureMessage(int number, bool replaced);

    ecs::World& _world;
    std::shared_ptr<LevelsCollection> _levelsCollection;
    engine::Ref<LevelLoadingView> _loadingView;
    bool _loadingViewPresents;
    engine::AssetLoader* _loader;
    engine::Scene* _scene;
    ecs::Filter& _signal;
    ecs::Filter& _currentAsset;
    ecs::Filter& _prevAsset;
    ecs::Filter& _levelEntity;
    ecs::Filter& _isMirrored;
    ecs::Inject<TimeService> _time{this};
    ecs::Inject<LevelProgressionInfo> _sessionData{this};
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::LevelSpawner
