/*
 * Builds the game's engine, runs it frame by frame and saves when the loop ends. Start creates the
 * engine, then the services and modules, with later ones handed earlier ones, and loads the start
 * scene last. Run loops over StepFrame, which ends the run on a used-up frame budget, a quit
 * request or a failed scene load. The scene loader that Start installs notes a failed name in
 * _failedScene, and StepFrame reads it after the frame. ShowLevel and PutLevelInCollection use
 * what Start created, so Start has to come first.
 */
#include "app/GameApp.h"

#include "app/ScriptedAimHook.h"
#include "app/WindowHost.h"

#include "engine/animation/Animators.h"
#include "engine/content/AssetLoader.h"
#include "engine/graphics/Camera.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/graphics/ContactShadow.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/platform/PresentationBackend.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/animation/Tweens.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/VisibilityModule.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/fluid/FluidWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiElements.h"
#include "services/ads/LocalMediationSdk.h"
#include "game/flow/LevelsCollection.h"
#include "root/components/LevelProgressionInfo.h"
#include "engine/audio/SoundBoard.h"
#include "services/analytics/IAnalyticsSdk.h"
#include "services/analytics/ISocialPlatform.h"
#include "services/analytics/LocalAnalyticsSdk.h"
#include "services/analytics/LocalHaptics.h"
#include "services/analytics/LocalSocialPlatform.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

// Contact shadows fall on what characters stand on: the level's ground and props.
std::optional<engine::ContactShadow::Ground> FindGround(engine::Engine& engine, const engine::Vec3& from, float maxDistance)
{
    auto* physics = engine.Module<engine::PhysicsWorld>();
    if (!physics)
        return std::nullopt;
    // Worked out on the first call that finds a physics world, then kept for the whole process, so
    // later calls reuse that world's layer numbering.
    static const uint32_t mask = [physics] { return physics->Layers().Mask({"Default", "Level", "Props"}); }();
    // Straight down, skipping triggers, so a shadow does not land on an invisible trigger volume.
    auto hit = physics->Raycast(from, engine::Vec3(0, -1, 0), maxDistance, mask, engine::QueryTriggers::Ignore);
    if (!hit)
        return std::nullopt;
    return engine::ContactShadow::Ground{hit->Point, engine::Ref<engine::Behaviour>(hit->Collider.Get())};
}

} // namespace

// Tries the environment variable, then each folder from the executable upwards, then "assets"
// under the working directory. For /opt/games/velmora it looks in /opt/games first, then in /opt,
// where share/velmora/assets matches an installed copy.
std::filesystem::path FindAssetsDir()
{
    // An empty variable counts as unset. A set one is returned without checking that the folder
    // exists.
    if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env)
        return env;
    std::error_code ec;
    // This link exists on Linux. Where it cannot be read, ec is set instead of an exception
    // thrown, and the relative folder is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "scenes", ec))
                return dir / "assets";
            // Installed: <prefix>/games/velmora with <prefix>/share/velmora/assets.
            if (std::filesystem::is_directory(dir / "share" / "velmora" / "assets" / "scenes", ec))
                return dir / "share" / "velmora" / "assets";
            // The parent of the root is the root itself, so the path never becomes empty and the
            // loop would not end without this.
            if (dir == dir.root_path())
                break;
        }
    }
    return "assets";
}

// _assetsGiven reads the member, not the moved-from parameter, which works because _options is
// declared first. It is settled before the body fills in a default folder.
GameApp::GameApp(AppOptions options) : _options(std::move(options)), _assetsGiven(!_options.AssetsDir.empty())
{
    if (_options.AssetsDir.empty())
        _options.AssetsDir = FindAssetsDir();
}

std::string GameApp::LabelPrefix(const std::filesystem::path& assets)
{
    // Forward slashes on every platform, with exactly one added when missing: "data/assets"
    // becomes "data/assets/", while "data/assets/" and an empty path stay as they are.
    std::string prefix = assets.generic_string();
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    return prefix;
}

GameApp::~GameApp()
{
    // The scene's behaviours may still reach services in their destroyed callbacks, so the
    // engine goes first.
    _engine.reset();
}

// Each false return comes after _engine is set, so HasEngine() does not tell whether the start
// succeeded; only the result does.
bool GameApp::Start(const std::function<void(engine::Engine&)>& beforeStartScene)
{
    RegisterGameTypes();
    RegisterGameDescribers();
    engine::EngineOptions engineOptions;
    // A fixed clock makes the engine headless even when a window is shown. The loader's waiting
    // and the self-closing ads below follow this combined flag, while the choice of window follows
    // _options.Headless alone.
    engineOptions.Headless = _options.Headless || _options.FixedClock;
    engineOptions.Width = _options.Width;
    engineOptions.Height = _options.Height;
    engineOptions.Seed = _options.Seed;
    engineOptions.AssetsDir = _options.AssetsDir;
    engineOptions.DataDir = _options.DataDir.empty() ? engine::Prefs::DataDirectory() : _options.DataDir;
    _engine = std::make_unique<engine::Engine>(engineOptions);
    auto& eng = *_engine;
    eng.SetScreenSize({float(_options.Width), float(_options.Height)});

    _content = std::make_shared<engine::Content>(_options.AssetsDir, engine::TypeRegistry::Global());
    if (_assetsGiven)
        _content->SetLabelPrefix(LabelPrefix(_options.AssetsDir));
    eng.SetService(_content);
    // Two copies saving into one folder would each put their own progress over the other's.
    _dataLock = std::make_unique<engine::DataFolderLock>(engineOptions.DataDir);
    // Decides both kinds of writing: without the lock the preferences are opened read-only and
    // analytics gets no file path.
    const bool owner = _dataLock->Owned();
    if (!owner)
        engine::Log::Warningf("{}: another copy of the game is using this data folder; this one runs without saving "
                              "its progress", engineOptions.DataDir.string());
    _prefs = std::make_shared<engine::Prefs>(engineOptions.DataDir / "prefs.json",
                                             owner ? engine::Prefs::Access::ReadWrite : engine::Prefs::Access::ReadOnly);
    eng.SetService(_prefs);
    _sounds = std::make_shared<engine::SoundBoard>(_prefs, &eng.GetTime());
    eng.SetService(_sounds);
    // The player's saved choice, unless this run was told otherwise (--quality).
    auto graphics = std::make_shared<engine::GraphicsSettings>();
    // Only a stored 0 means Low; a missing key reads as 1 and gives High. A --quality choice is
    // not written back to the preferences here.
    graphics->Quality = _options.Quality ? *_options.Quality
                                         : (_prefs->GetInt(engine::GraphicsSettings::QualityKey, 1) == 0 ? engine::GraphicsQuality::Low
                                                                                                        : engine::GraphicsQuality::High);
    eng.SetService(graphics);
    auto random = std::make_shared<engine::Random>();
    random->Seed(_options.Seed);
    eng.SetService(random);

    // Frame order of the modules: input first, then whatever feeds it, then the UI.
    _input = std::make_shared<engine::Input>();
    _input->SetScreenSize(eng.ScreenSize());
    eng.AddModule(_input);
    eng.SetService(_input);

    if (_options.Headless) {
        eng.AddModule(std::make_shared<engine::NullPresentation>(eng.ScreenSize()));
    } else {
        // Has to come before the haptics are set up, since they take _rumble only if it is filled
        // by then.
        auto* window = LoadWindowHost();
        if (!window || !window->OpenGameWindow(eng, _options.Width, _options.Height, _sounds, _rumble))
            return false;
    }

    if (!_options.Script.empty() || !_options.ScriptText.empty()) {
        // A script file wins over script text when both are given.
        _script = _options.Script.empty() ? engine::ScriptedInput::FromText(_options.ScriptText, "(built-in script)", _input)
                                          : engine::ScriptedInput::FromFile(_options.Script, _input);
        if (!_script)
            return false;
        eng.AddModule(_script);
        // A level given in the options wins over the one named by the script.
        if (!_options.Level && _script->Level())
            _options.Level = Modules::LevelSpawner::LevelProgressionInfo::Clamped(
                *_script->Level(), _options.Script.string() + ": /level");
    }

    auto events = std::make_shared<engine::ui::EventSystem>(eng);
    eng.AddModule(events);
    if (_script) {
        // Looks the control up in the current scene at each call, so it still works after a scene
        // change.
        _script->ControlLocator = [&eng](const std::string& control) {
            return engine::ui::FindControlCentre(eng.GetScene(), control);
        };
        InstallAimPlanner(*_script, eng);
    }

    auto layers = engine::PhysicsLayers::Load(_options.AssetsDir / "config" / "physics.json");
    eng.AddModule(std::make_shared<engine::PhysicsWorld>(layers));
    engine::ContactShadow::SetGroundFinder(&FindGround);
    engine::FluidWorld::For(eng); // lava and water step right after the bodies

    engine::AssetLoader::Options loaderOptions;
    loaderOptions.AssetsRoot = _options.AssetsDir;
    loaderOptions.WaitForWorker = engineOptions.Headless;
    loaderOptions.Content = _content; // one cache: levels loaded async share assets with the scene
    auto loader = std::make_shared<engine::AssetLoader>(loaderOptions);
    eng.AddModule(loader);
    eng.SetService(loader);

    auto tweens = std::make_shared<engine::Tweens>(eng.GetTime());
    eng.AddModule(tweens);
    eng.SetService(tweens);
    eng.AddModule(std::make_shared<engine::Animators>());
    eng.AddModule(std::make_shared<engine::VisibilityModule>(eng));

    auto social = std::make_shared<LocalSocialPlatform>();
    eng.AddModule(social);
    eng.SetService<ISocialPlatform>(social);
    _analytics = std::make_shared<LocalAnalyticsSdk>(owner ? engineOptions.DataDir / "analytics.jsonl" : std::filesystem::path());
    eng.SetService<IAnalyticsSdk>(_analytics);

    _haptics = std::make_shared<LocalHaptics>(eng.GetTime());
    if (_rumble)
        _haptics->SetRumble(_rumble);
    eng.SetService<IHaptics>(_haptics);

    // Headless runs have nobody to close an advertisement: it closes after its countdown.
    using Modules::BaseAds::MediationAdsProvider::IMediationSdk;
    using Modules::BaseAds::MediationAdsProvider::LocalMediationSdk;
    LocalMediationSdk::Options adsOptions;
    adsOptions.AutoClose = engineOptions.Headless;
    _ads = std::make_shared<LocalMediationSdk>(eng, adsOptions);
    eng.AddModule(_ads);
    eng.SetService<IMediationSdk>(_ads);

    // Runs before the level is saved below because it sets _options.Level, replacing a level from
    // the options or the script.
    if (!_options.PlayLevelKey.empty() && !PutLevelInCollection(_options.PlayLevelKey))
        return false;
    // Written before the start scene loads, so the scene finds the chosen level as saved progress.
    if (_options.Level)
        _prefs->SetInt(Modules::LevelSpawner::LevelProgressionInfo::LEVEL_SAVE_KEY, *_options.Level);

    if (beforeStartScene)
        beforeStartScene(eng);
    eng.GetScene().SetSceneLoader([this, content = _content](engine::Scene& scene, const std::string& name) {
        const bool ok = content->BuildScene(scene, name);
        // Scenes can also be loaded in the middle of a frame, where Start is no longer there to
        // see the result, so the name is kept for StepFrame.
        if (!ok)
            _failedScene = name;
        return ok;
    });
    // No start scene is a valid start: the caller can fill the empty scene itself, for instance
    // with ShowLevel.
    if (_options.StartScene.empty())
        return true;
    if (!eng.GetScene().LoadSceneNow(_options.StartScene)) {
        engine::Log::Errorf("cannot load the scene \"{}\" from {}", _options.StartScene, _options.AssetsDir.string());
        return false;
    }
    return true;
}

bool GameApp::PutLevelInCollection(const std::string& key)
{
    if (!_content->LoadBlueprint(key)) {
        engine::Log::Errorf("cannot load the level {}", key);
        return false;
    }
    // Null both when the config cannot be loaded and when it is of another type.
    auto levels = std::dynamic_pointer_cast<Modules::LevelSpawner::LevelsCollection>(_content->LoadConfig(LevelsKey));
    if (!levels) {
        engine::Log::Errorf("{}: no levels collection to play {} from", LevelsKey, key);
        return false;
    }
    // Its place in the authored list (never mirrored), added at the end when it is not there.
    auto it = std::find(levels->Levels.begin(), levels->Levels.end(), key);
    if (it == levels->Levels.end())
        it = levels->Levels.insert(levels->Levels.end(), key);
    // The index counts from zero: the third key gives 2, and a key added to a list of 40 gives 40.
    _options.Level = int(it - levels->Levels.begin());
    return true;
}

bool GameApp::ShowLevel(const std::string& key)
{
    auto blueprint = _content->LoadBlueprint(key);
    if (!blueprint) {
        engine::Log::Errorf("cannot load the level {}", key);
        return false;
    }
    auto& scene = _engine->GetScene();
    scene.Instantiate(*blueprint);
    // Checked after the level is placed, so a camera that the level brings counts.
    if (!scene.FindBehaviour<engine::Camera>()) {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 4, -22});
        cameraObject.AddBehaviour<engine::Camera>();
    }
    return true;
}

// An explicit frame count wins, then the script, then the headless default; -1 means no limit. A
// script whose last frame is 300 gives 421, so frames 0 to 420 run, 120 of them after the script's
// end.
int GameApp::FrameBudget() const
{
    if (_options.Frames)
        return *_options.Frames;
    if (_script)
        return _script->LastFrame() + 121;
    return _options.Headless ? 600 : -1;
}

bool GameApp::StepFrame(int& code)
{
    const int budget = FrameBudget();
    // Tested before stepping, so a budget of 0 runs no frame at all.
    if (budget >= 0 && _framesRun >= budget)
        return false;
    _engine->Step();
    ++_framesRun;
    // A quit in the same frame as a failed load is seen first and leaves code untouched. code is
    // written only on failure, so the caller must set it to 0 beforehand.
    if (_engine->QuitRequested() || engine::QuitSignals::Requested())
        return false;
    if (!_failedScene.empty()) {
        // Nothing is left to play; the problem lines are out already.
        engine::Log::Errorf("cannot go on without the scene \"{}\"", _failedScene);
        code = 1;
        return false;
    }
    return true;
}

int GameApp::Run(const std::function<bool(int frame)>& afterFrame)
{
    int code = 0;
    // afterFrame gets frame numbers from 0 and is not called for a frame that ended the run by a
    // quit or a failed scene.
    while (StepFrame(code))
        if (afterFrame && !afterFrame(_framesRun - 1))
            break;
    // A failed scene returns here, before SaveAll.
    if (code != 0)
        return code;
    SaveAll();
    return 0;
}

void GameApp::SaveAll()
{
    // Quitting never loses progress, whatever the game saved along the way, nor an event.
    if (_prefs) {
        // Both pointers are empty until Start sets them, so calling this earlier does nothing.
        _prefs->Save();
        _prefs->Flush();
    }
    if (_analytics)
        _analytics->Flush();
}

} // namespace app
