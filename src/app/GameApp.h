#pragma once

#include "app/AppOptions.h"

#include <functional>
#include <memory>

namespace engine {
class Content;
class DataFolderLock;
class Engine;
class Input;
class Prefs;
class ScriptedInput;
class SoundBoard;
} // namespace engine

class LocalAnalyticsSdk;
class LocalHaptics;
namespace Modules::BaseAds::MediationAdsProvider {
class LocalMediationSdk;
}

namespace app {

// Builds the engine with every module and service the game needs, in frame order, and
// runs it from the start scene.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // False (with a log line) when the run cannot start: no window, a bad script.
    // beforeStartScene runs once the engine has its services, before the start scene is built.
    bool Start(const std::function<void(engine::Engine&)>& beforeStartScene = {});
    // Runs until the frame budget is used or a quit is requested (or afterFrame, called
    // after each frame, returns false). Returns the exit code.
    int Run(const std::function<bool(int frame)>& afterFrame = {});
    // One frame of Run, for a caller whose loop is not its own (the web page's animation
    // frames): false once the run is over (frame budget used, quit requested, or code 1
    // for a scene that could not be loaded).
    bool StepFrame(int& code);
    // Writes the preferences and analytics events out now (Run does at its end).
    void SaveAll();

    engine::Engine& GetEngine() { return *_engine; }
    bool HasEngine() const { return _engine != nullptr; }
    // Places a level blueprint at the origin of an empty scene, with a camera when the
    // level brings none (screenshots of levels).
    bool ShowLevel(const std::string& key);
    engine::Content& GetContent() { return *_content; }
    const AppOptions& Options() const { return _options; }
    // Null until Start got that far.
    const LocalAnalyticsSdk* Analytics() const { return _analytics.get(); }
    const LocalHaptics* Haptics() const { return _haptics.get(); }
    Modules::BaseAds::MediationAdsProvider::LocalMediationSdk* Ads() const { return _ads.get(); }
    engine::SoundBoard& Sounds() { return *_sounds; }
    // The levels collection the game plays.
    static constexpr const char* LevelsKey = "config/levels.json";
    // The scripted input (null without a script).
    engine::ScriptedInput* Script() const { return _script.get(); }
    // How problem lines name a file under an assets folder given on the command line.
    static std::string LabelPrefix(const std::filesystem::path& assets);

private:
    int FrameBudget() const;
    // Makes `key` the level that the saved progress points at.
    bool PutLevelInCollection(const std::string& key);

    AppOptions _options;
    bool _assetsGiven = false; // problem lines then name files under that folder, as given
    std::unique_ptr<engine::Engine> _engine;
    std::shared_ptr<engine::Content> _content;
    std::shared_ptr<engine::Input> _input;
    std::shared_ptr<engine::ScriptedInput> _script;
    std::unique_ptr<engine::DataFolderLock> _dataLock; // held while the game runs
    std::shared_ptr<engine::Prefs> _prefs;
    std::shared_ptr<engine::SoundBoard> _sounds;
    std::shared_ptr<LocalAnalyticsSdk> _analytics;
    int _framesRun = 0;
    std::string _failedScene; // a scene that could not be loaded: the run cannot go on
    std::shared_ptr<LocalHaptics> _haptics;
    std::shared_ptr<Modules::BaseAds::MediationAdsProvider::LocalMediationSdk> _ads;
    std::function<void(int durationMs, int amplitude)> _rumble; // the window's controllers; empty headless
};

// Registers every behaviour and asset type of the game (idempotent).
void RegisterGameTypes();
// Gives every component type of the game a describer for the overlay's world view (idempotent).
void RegisterGameDescribers();

} // namespace app
