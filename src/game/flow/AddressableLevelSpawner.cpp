/*
 * Turns a spawn request into a level in the world over several frames. Request drops unfinished
 * loads, tags the old level for cleanup and starts a load, which lives on an entity of its own.
 * Run polls that entity and passes it to SpawnLoaded or LoadFailed, and a failure moves the
 * session on and starts the next load through the same LoadCurrent. AssetSpawnedTag on the asset
 * entity is what separates a pending load from a level already built.
 */
#include "game/flow/AddressableLevelSpawner.h"

#include "ecs/Entity.h"
#include "engine/content/AssetLoader.h"
#include "engine/content/Blueprint.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/LevelFraming.h"
#include "game/characters/MirrorFlipCamera.h"
#include "game/flow/LevelLoadingView.h"
#include "game/flow/LevelSpawnerComponents.h"
#include "game/flow/LevelsCollection.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "root/RunRecorder.h"
#include "root/components/LevelFlowComponents.h"
#include "services/analytics/AnalyticsManager.h"
#include "views/ViewComponents.h"
#include "views/ViewElement.h"

#include <fmt/format.h>


namespace Modules::LevelSpawner {

using Velmora::IsMirroredTag;

// _currentAsset and _prevAsset split the assets by AssetSpawnedTag, so an asset is in one or the
// other. Whether there is a loading view is settled here, once.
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

// Null when no view was given, so callers test the result.
LevelLoadingView* AddressableLevelSpawner::LoadingView() const
{
    return _loadingViewPresents ? _loadingView.Get() : nullptr;
}

void AddressableLevelSpawner::Run(ecs::Systems&)
{
    const float now = _time->Time;
    for (ecs::Entity asset : _currentAsset) {
        auto& level = asset.Get<AddressableLevelAsset>();
        // A quick load still waits out the minimum time. A start time in the future lengthens the
        // wait, which is how LoadFailed holds its message.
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
    if (auto* framing = _scene->FindBehaviour<CameraUtils::LevelFraming>())
        framing->FitContent(root);
    // Listed before any spawn: spawning removes each element behaviour.
    auto elements = root.GetBehavioursInChildren<ViewHub::ViewElement>(false);

    // The root has an entity of its own, tagged like the elements, so the next request marks the
    // whole object tree for cleanup along with them.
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
    // The level's bodies join the simulation in this frame, not on the next frame's first
    // query, which would stall on them.
    if (auto* physics = _engine->Module<engine::PhysicsWorld>())
        physics->SyncAtFrameEnd();
    // Moves the asset out of _currentAsset, without which Run would build the level again next
    // frame.
    _world.Get<AssetSpawnedTag>(asset);
    _world.Get<LevelSpawnedSignal>(asset);
    if (auto* loadingView = LoadingView())
        loadingView->Hide();
    if (auto* recorder = RunRecorder::Active(*_engine))
        recorder->LevelSpawned(RunRecorder::Frame(*_engine), _sessionData->CurrentLevel,
                               level.Handle.Key(), isMirrored);
}

void AddressableLevelSpawner::LoadFailed(ecs::Entity asset)
{
    auto& level = asset.Get<AddressableLevelAsset>();
    // Both strings are copied because Release and Destroy below end the component that `level`
    // refers to.
    const std::string key = level.Handle.Key(); // as the loader normalised it
    const std::string error = level.Handle.Result().Error;
    level.Handle.Release();
    asset.Destroy();
    // Comes before AnyPlayable and LoadCurrent, so that both already leave this level out.
    if (_levelsCollection)
        _levelsCollection->MarkBroken(key);

    // Kept before Advance, so the log, view and recorder name the level that failed.
    const int number = _sessionData->CurrentLevel;
    const bool another = _levelsCollection && _levelsCollection->AnyPlayable();
    const std::string detail = error.empty() ? std::string() : fmt::format(" ({})", error);
    if (another)
        engine::Log::Errorf("level number {}: cannot load \"{}\"{}; skipping it for this session", number, key, detail);
    else
        engine::Log::Errorf("level number {}: cannot load \"{}\"{}; no other level can be loaded", number, key, detail);
    if (auto* view = LoadingView())
        view->ShowError(FailureMessage(number, another));
    if (auto* recorder = RunRecorder::Active(*_engine))
        recorder->LevelNotPlayed(RunRecorder::Frame(*_engine), number, key, error.empty() ? "cannot be loaded" : error);
    // With nothing left to play, the level number stays put and the message stays without a
    // follow-up load.
    if (!another)
        return;
    _sessionData->Advance();
    // At time 10 the load is stamped 12.5, and Run accepts it only after 12.85, even if it is done
    // at once.
    if (LoadCurrent(_time->Time + ErrorHoldSeconds))
        if (auto* analytics = AnalyticsManager::Instance())
            analytics->LevelStarted(_sessionData->CurrentLevel);
}

void AddressableLevelSpawner::Request()
{
    // Only tagged, so the old level stays in place for now.
    for (ecs::Entity prev : _prevAsset)
        _world.Get<CleanEntityTag>(prev);
    // A load still running would otherwise land as a second level beside the new one.
    for (ecs::Entity loading : _currentAsset) {
        loading.Get<AddressableLevelAsset>().Handle.Release();
        loading.Destroy();
    }

    const bool loading = LoadCurrent(_time->Time);
    // Read after LoadCurrent, which may have moved past broken levels, so analytics gets the
    // number really being loaded.
    const int number = _sessionData->CurrentLevel;
    // The asset entity LoadCurrent has just made carries no LevelEntityTag and is not caught here.
    for (ecs::Entity entity : _levelEntity)
        _world.Get<CleanEntityTag>(entity);
    if (auto* view = LoadingView()) {
        view->Show();
        if (!loading)
            view->ShowError(FailureMessage(number, false));
    }
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->LevelStarted(number);
}

bool AddressableLevelSpawner::LoadCurrent(float startTime)
{
    std::string key;
    isMirrored = false;
    if (_levelsCollection && _levelsCollection->AnyPlayable()) {
        // Get also writes isMirrored, here and after each skip, so the flag belongs to the key
        // finally chosen.
        key = _levelsCollection->Get(_sessionData->CurrentLevel, isMirrored);
        // Past the authored list every pick is a playable one, so this ends within the list's length.
        for (size_t skipped = 0; !key.empty() && _levelsCollection->IsBroken(key); ++skipped) {
            // A backstop against looping forever: with three levels it gives up after four
            // advances.
            if (skipped > _levelsCollection->Levels.size()) {
                key.clear();
                break;
            }
            _sessionData->Advance();
            key = _levelsCollection->Get(_sessionData->CurrentLevel, isMirrored);
        }
    } else if (!_levelsCollection || _levelsCollection->Levels.empty()) {
        // A list whose levels have all failed gets no message here, as LoadFailed logs each one it
        // marks.
        engine::Log::Errorf("level spawner: no level to load for level number {} (the levels collection is {})",
                            _sessionData->CurrentLevel, _levelsCollection ? "empty" : "missing");
    }
    // Get may have set the flag for a key that was then dropped.
    if (key.empty())
        isMirrored = false;
    else
        StartLoad(key, startTime);

    // Told on every request, so the flip of a mirrored level does not carry over to a plain one.
    if (auto* mirror = CameraUtils::MirrorFlipCamera::Instance())
        mirror->SetFlipHorizontal(isMirrored);
    // The tag is a world-wide flag on an entity of its own; the check keeps a run of mirrored
    // levels from adding a second.
    if (isMirrored) {
        if (_isMirrored.IsEmpty())
            _world.Get<IsMirroredTag>(_world.NewEntity());
    } else {
        _world.DelAll<IsMirroredTag>(_isMirrored);
    }
    return !key.empty();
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
    // May lie in the future; see LoadFailed.
    level.StartTime = startTime;
}

std::string AddressableLevelSpawner::FailureMessage(int number, bool replaced)
{
    // The logs keep the raw number: 4 there is Level 5 here.
    return replaced ? fmt::format("Level {} could not be loaded.\nLoading the next level...", number + 1)
                    : fmt::format("Level {} could not be loaded.", number + 1);
}

} // namespace Modules::LevelSpawner
