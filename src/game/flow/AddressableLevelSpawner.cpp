#include "game/flow/AddressableLevelSpawner.h"

#include "ecs/Entity.h"
#include "engine/content/AssetLoader.h"
#include "engine/content/Blueprint.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/MirrorFlipCamera.h"
#include "game/flow/LevelLoadingView.h"
#include "game/flow/LevelSpawnerComponents.h"
#include "game/flow/LevelsCollection.h"
#include "root/RunRecording.h"
#include "root/components/LevelFlowComponents.h"
#include "services/analytics/AnalyticsManager.h"
#include "views/ViewComponents.h"
#include "views/ViewElement.h"

#include <fmt/format.h>

#include <algorithm>

namespace Modules::LevelSpawner {

using Velmora::IsMirroredTag;

AddressableLevelSpawner::AddressableLevelSpawner(ecs::World& world, std::shared_ptr<LevelsCollection> levelsCollection,
                                                 engine::Ref<LevelLoadingView> loadingView,
                                                 engine::AssetLoader* loader, engine::Scene* scene)
    : _world(world), _levelsCollection(std::move(levelsCollection)), _loadingView(loadingView),
      _loadingViewPresents(!loadingView.IsEmpty()), _loader(loader), _scene(scene),
      _signal(world.Filter<SpawnLevelSignal>().End()),
      _currentAsset(world.Filter<AddressableLevelAsset>().Exc<AssetSpawnedTag>().End()),
      _prevAsset(world.Filter<AddressableLevelAsset, AssetSpawnedTag>().End()),
      _levelEntity(world.Filter<LevelEntityTag>().End()), _isMirrored(world.Filter<IsMirroredTag>().End())
{
}

LevelLoadingView* AddressableLevelSpawner::LoadingView() const
{
    return _loadingViewPresents ? _loadingView.Get() : nullptr;
}

void AddressableLevelSpawner::Run(ecs::Systems&)
{
    const float now = _time->Time;
    for (ecs::Entity asset : _currentAsset) {
        auto& level = asset.Get<AddressableLevelAsset>();
        if (level.Handle.IsDone() && now - level.StartTime > MinLoadSeconds) {
            if (level.Handle.Result().Ok())
                SpawnLoaded(asset);
            else
                LoadFailed(asset);
        } else if (auto* view = LoadingView()) {
            view->RecordProgress(level.Handle.Progress());
        }
    }
    if (!_signal.IsEmpty())
        Request();
}

void AddressableLevelSpawner::SpawnLoaded(ecs::Entity asset)
{
    auto& level = asset.Get<AddressableLevelAsset>();
    if (!_scene) {
        engine::Log::Error("level spawner: no scene to build the level in");
        return;
    }
    engine::SceneObject& root = _scene->Instantiate(*level.Handle.Result().Blueprint);
    // Listed before any spawn: spawning removes each element behaviour.
    auto elements = root.GetBehavioursInChildren<ViewHub::ViewElement>(false);

    ecs::Entity rootEntity = _world.NewEntity();
    auto& view = _world.Get<ViewHub::EngineView>(rootEntity);
    view.GameObject = &root;
    view.Transform = &root.GetTransform();
    _world.Get<LevelEntityTag>(rootEntity);

    for (auto* element : elements) {
        ecs::Entity entity = _world.NewEntity();
        _world.Get<LevelEntityTag>(entity);
        element->Spawn(entity, _world);
    }
    _world.Get<AssetSpawnedTag>(asset);
    _world.Get<LevelSpawnedSignal>(asset);
    if (auto* loadingView = LoadingView())
        loadingView->Hide();
    if (auto* recorder = Velmora::EventGroup::ActiveRunRecorder())
        recorder->LevelSpawned(Velmora::EventGroup::RunFrame(), _sessionData ? _sessionData->CurrentLevel : 0,
                               level.Handle.Key(), isMirrored);
}

void AddressableLevelSpawner::LoadFailed(ecs::Entity asset)
{
    auto& level = asset.Get<AddressableLevelAsset>();
    const std::string key = level.Handle.Key(); // as the loader normalised it
    const std::string error = level.Handle.Result().Error;
    level.Handle.Release();
    asset.Destroy();
    _failedKeys.insert(key);

    const int number = _sessionData ? _sessionData->CurrentLevel : 0;
    const std::string fallback = PlayableKey(key);
    const std::string detail = error.empty() ? std::string() : fmt::format(" ({})", error);
    if (fallback.empty())
        engine::Log::Errorf("level number {}: cannot load \"{}\"{}; no other level can be loaded", number, key, detail);
    else
        engine::Log::Errorf("level number {}: cannot load \"{}\"{}; playing \"{}\" instead", number, key, detail,
                            fallback);
    if (auto* view = LoadingView())
        view->ShowError(FailureMessage(number, !fallback.empty()));
    if (!fallback.empty())
        StartLoad(fallback, _time->Time + ErrorHoldSeconds);
}

void AddressableLevelSpawner::Request()
{
    for (ecs::Entity prev : _prevAsset)
        _world.Get<CleanEntityTag>(prev);
    // A load still running would otherwise land as a second level beside the new one.
    for (ecs::Entity loading : _currentAsset) {
        loading.Get<AddressableLevelAsset>().Handle.Release();
        loading.Destroy();
    }

    const int number = _sessionData ? _sessionData->CurrentLevel : 0;
    std::string key;
    if (_levelsCollection)
        key = _levelsCollection->Get(number, isMirrored);
    else
        isMirrored = false;
    const std::string playable = key.empty() ? std::string() : PlayableKey(key);
    if (key.empty())
        engine::Log::Errorf("level spawner: no level to load for level number {} (the levels collection is {})",
                            number, _levelsCollection ? "empty" : "missing");
    else if (!playable.empty())
        StartLoad(playable, _time->Time);

    if (auto* mirror = CameraUtils::MirrorFlipCamera::Instance())
        mirror->SetFlipHorizontal(isMirrored);
    if (isMirrored) {
        if (_isMirrored.IsEmpty())
            _world.Get<IsMirroredTag>(_world.NewEntity());
    } else {
        _world.DelAll<IsMirroredTag>(_isMirrored);
    }
    for (ecs::Entity entity : _levelEntity)
        _world.Get<CleanEntityTag>(entity);
    if (auto* view = LoadingView()) {
        view->Show();
        if (playable.empty())
            view->ShowError(FailureMessage(number, false));
    }
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->LevelStarted(number);
}

void AddressableLevelSpawner::StartLoad(const std::string& key, float startTime)
{
    if (!_loader) {
        engine::Log::Errorf("level spawner: no asset loader to load \"{}\"", key);
        return;
    }
    ecs::Entity asset = _world.NewEntity();
    auto& level = _world.Get<AddressableLevelAsset>(asset);
    level.Handle = _loader->Load(key);
    level.StartTime = startTime;
}

std::string AddressableLevelSpawner::PlayableKey(const std::string& key) const
{
    if (!_failedKeys.count(engine::AssetLoader::Normalise(key)))
        return key;
    if (!_levelsCollection)
        return {};
    const auto& levels = _levelsCollection->Levels;
    const auto at = std::find(levels.begin(), levels.end(), key);
    const size_t start = at == levels.end() ? 0 : size_t(at - levels.begin()) + 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string& candidate = levels[(start + i) % levels.size()];
        if (!_failedKeys.count(engine::AssetLoader::Normalise(candidate)))
            return candidate;
    }
    return {};
}

std::string AddressableLevelSpawner::FailureMessage(int number, bool replaced)
{
    return replaced ? fmt::format("Level {} could not be loaded.\nLoading another level...", number + 1)
                    : fmt::format("Level {} could not be loaded.", number + 1);
}

} // namespace Modules::LevelSpawner
