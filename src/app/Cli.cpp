/*
 * Turns the command line into one run of the game, a search for a solution, a soak, an asset
 * check, a screenshot or a render benchmark. RunCli declares the subcommands, parses once, sets
 * the console's log level and enters the branch of the chosen command; the helpers before it check
 * values, copy them into AppOptions and carry out the longer commands. Several commands write to
 * the same AppOptions, size and quality variables, which works because at most one subcommand is
 * accepted. Headless runs, soaks and screenshots first settle their data folder through
 * RunDataFolder, which has to outlive the game.
 */
#include "app/Cli.h"

#include "app/GameApp.h"
#include "app/RunReport.h"
#include "app/RunStory.h"
#include "app/Soak.h"
#include "app/Solver.h"
#include "app/ScratchFolder.h"
#include "app/WindowHost.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/QuitSignals.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/Validator.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/content/Blueprint.h"
#include "game/flow/SolidPropsCheck.h"
#include "game/shooting/ShootingConfig.h"
#include "root/AppStartup.h"
#include "root/components/LevelProgressionInfo.h"
#include "game/flow/LevelsCollection.h"
#include "engine/content/Blueprint.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fmt/format.h>
#include <limits>
#include <new>
#include <cstdlib>
#include <optional>
#include <regex>

namespace app {
namespace {

constexpr const char* AdBenchCreative = "prefabs/ads/house_interstitial.json";

constexpr int MinSide = 16, MaxSide = 16384;
// A picture is read back and encoded in memory: 8192 x 8192 is 256 MB of pixels already.
constexpr int MaxPictureSide = 8192;

// "1280x720" -> width, height; both 16..maxSide.
bool ParseSize(const std::string& text, int& w, int& h, int maxSide = MaxSide)
{
    // The whole text must match, and five digits at most per side keep std::stoi from overflowing:
    // the largest number that reaches it is 99999.
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return false;
    // Both sides are written before the range check, so after a false return they may hold the
    // refused size: 10x720 matches the pattern, stores 10 and 720, and is then refused because 10
    // is below MinSide.
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= MinSide && h >= MinSide && w <= maxSide && h <= maxSide;
}

CLI::Validator SizeValidator(int maxSide = MaxSide)
{
    // CLI11 takes an empty string as acceptance and any other as the error to show. The numbers
    // parsed here are dropped and the text is parsed again after the command line is read, which
    // is why those later calls can ignore ParseSize's result.
    return CLI::Validator(
        [maxSide](std::string& value) {
            int w, h;
            return ParseSize(value, w, h, maxSide)
                       ? std::string()
                       : fmt::format("expected WIDTHxHEIGHT, each from {} to {}, e.g. 1280x720; got {}", MinSide, maxSide, value);
        },
        "WxH");
}

// A whole number written in decimal digits within [min, max]: no sign, no hex, no wrap-around
// of a negative or too long number into a large one.
CLI::Validator WholeNumber(uint64_t min, uint64_t max)
{
    return CLI::Validator(
        [min, max](std::string& value) {
            uint64_t number = 0;
            const char* end = value.data() + value.size();
            // from_chars is content with a numeric prefix, so the stop position must also be the
            // end of the text: 12abc stops at the letter a and is refused. A number too long for
            // 64 bits, such as 18446744073709551616, sets ec instead of wrapping.
            auto [stop, ec] = std::from_chars(value.data(), end, number);
            const bool digits = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (digits && ec == std::errc() && stop == end && number >= min && number <= max)
                return std::string();
            return fmt::format("expected a whole number from {} to {}, got {}", min, max, value);
        },
        fmt::format("{}..{}", min, max));
}

CLI::Validator SeedRange() { return WholeNumber(0, std::numeric_limits<uint64_t>::max()); }

// Declares the options that play and run have in common. CLI11 keeps references to o, size and
// frames and writes them during the parse, so they must live at least that long. The headless
// argument only changes the defaults told in the help text; default_str is text for display and
// sets no value.
void AddRunOptions(CLI::App& cmd, AppOptions& o, std::string& size, int& frames, bool headless)
{
    cmd.add_option("--size", size, "Screen size in pixels")->check(SizeValidator())->default_str("1280x720");
    cmd.add_option("--frames", frames, "Frames to run")
        ->check(WholeNumber(0, 100000000))
        ->default_str(headless ? "120 after the script's last event, 600 without a script" : "until the window closes");
    cmd.add_option("--seed", o.Seed, "Seed of the random generator")->check(SeedRange())->capture_default_str();
    cmd.add_option("--data-dir", o.DataDir, "Folder for preferences and analytics")
        ->default_str(headless ? "a fresh temporary folder, removed afterwards" : "the player's data folder");
    cmd.add_option("--assets", o.AssetsDir, "Assets folder")->default_str("found next to the program");
}

void AddQualityOption(CLI::App& cmd, std::string& quality)
{
    cmd.add_option("--quality", quality, "Drawing quality: low (no shadow map, no edge filter, a plainer backdrop) or high")
        ->check(CLI::IsMember({"low", "high"}))
        ->default_str("the saved setting, high at first");
}

// Copies over only what was given: an empty size or quality and a negative frame count mean "not
// given" and leave the field as it was. WholeNumber refuses a minus sign, so -1 cannot come from
// the user, while --frames 0 is kept as a real count of zero.
void ApplyRunOptions(AppOptions& o, const std::string& size, int frames, const std::string& quality = {})
{
    if (!quality.empty())
        o.Quality = engine::ParseGraphicsQuality(quality);
    if (!size.empty())
        ParseSize(size, o.Width, o.Height);
    if (frames >= 0)
        o.Frames = frames;
}

bool HaveDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    // SDL_VIDEODRIVER set on purpose (e.g. "offscreen" in tests) counts as a display.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// Runs that are not the player's own game keep their saved data in a folder of their
// own unless told otherwise, so a test or a screenshot never advances a real save.
struct RunDataFolder {
    // Changes the caller's options in place, so it has to run before a GameApp is made from them.
    explicit RunDataFolder(AppOptions& options)
    {
        if (!options.DataDir.empty())
            return;
        scratch.emplace("velmora-run");
        if (scratch->Path().empty())
            std::fprintf(stderr, "cannot make a temporary data folder; give --data-dir\n");
        // If no folder could be made this stores an empty path, which AppOptions takes to mean the
        // player's data folder. Callers must therefore test Ok() and leave before they start a
        // game.
        options.DataDir = scratch->Path();
    }
    bool Ok() const { return !scratch || !scratch->Path().empty(); }
    // Empty when the caller named a data folder, and Ok() is then true without a look at that
    // folder. Otherwise the folder is held for this object's lifetime, so declare the object
    // before the game that writes there.
    std::optional<ScratchFolder> scratch;
};

// Every level's solid-looking meshes stop arrows: checked in a headless game of its own,
// made on the first level that needs it.
engine::ValidateOptions::LevelCheck LevelPropsCheck(const std::filesystem::path& assets)
{
    // Members are destroyed in reverse order, so the game goes before the folder that holds its
    // data.
    struct Host {
        std::optional<ScratchFolder> Data;
        std::unique_ptr<GameApp> Game;
        uint32_t ArrowLayers = 0;
        bool Failed = false;
    };
    // The returned check captures this pointer, so one game serves every level it is asked about
    // and lives as long as the check does.
    auto host = std::make_shared<Host>();
    return [host, assets](const std::string& key, const std::string& label) -> std::vector<std::string> {
        // The start is tried once. A failure is remembered, and later levels return no lines
        // instead of trying again.
        if (!host->Game && !host->Failed) {
            host->Data.emplace("velmora-validate");
            AppOptions o;
            o.AssetsDir = assets;
            o.DataDir = host->Data->Path();
            o.StartScene = {};
            host->Game = std::make_unique<GameApp>(o);
            // The order matters: with an empty folder path Start() is not reached, so the check
            // cannot play on the player's data folder.
            host->Failed = host->Data->Path().empty() || !host->Game->Start();
            if (!host->Failed) {
                host->Game->GetContent().SetLogProblems(false);
                auto shooting = std::dynamic_pointer_cast<Modules::Velmora::Shooting::ShootingConfig>(
                    host->Game->GetContent().LoadConfig("config/shooting.json"));
                // If the shooting configuration does not load as a ShootingConfig, the props are
                // tested against all layers instead of the arrows' own mask.
                host->ArrowLayers = shooting ? shooting->ShootingLayerMask.Bits : engine::PhysicsWorld::AllLayers;
            }
        }
        std::vector<std::string> lines;
        // Null passes down the chain: a failed host gives no physics, no physics gives no
        // blueprint, and the check returns without lines. The same happens for a scene, which is
        // not placed as a level.
        auto* physics = host->Failed ? nullptr : host->Game->GetEngine().Module<engine::PhysicsWorld>();
        auto blueprint = physics ? host->Game->GetContent().LoadBlueprint(key) : nullptr;
        if (!blueprint || blueprint->IsScene())
            return lines;
        auto& eng = host->Game->GetEngine();
        engine::SceneObject& level = eng.GetScene().Instantiate(*blueprint);
        eng.Step(); // bodies join the simulation
        for (const std::string& path : Modules::LevelSpawner::SolidPropsCheck::Find(level, *physics, host->ArrowLayers))
            lines.push_back(Modules::LevelSpawner::SolidPropsCheck::Problem(label, path));
        // The next level is placed in the same scene, so this one is destroyed and the engine
        // stepped once more before returning. The problem texts are already in lines by then.
        level.Destroy();
        eng.Step();
        return lines;
    };
}

int Play(AppOptions options)
{
    if (!HaveDisplay()) {
        std::fprintf(stderr, "velmora play: no display found (DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }
    options.Headless = false;
    // Headless has to be set before this line, as the options are moved into the game and not read
    // here again.
    GameApp game(std::move(options));
    if (!game.Start())
        return 1;
    return game.Run();
}

int Run(AppOptions options)
{
    // Declared before the game, so the folder is still held while the game is destroyed.
    RunDataFolder data(options);
    if (!data.Ok())
        return 1;
    // The game gets a copy, because Report, Story and StopAtRoundEnd are still read from options
    // below.
    GameApp game(options);
    std::unique_ptr<RunReport> report;
    // The story is told from the same report object, so --story alone makes one although no file
    // is written.
    if (!options.Report.empty() || options.Story)
        report = std::make_unique<RunReport>();
    auto attach = [&report, &game](engine::Engine&) {
        if (report)
            report->Attach(game);
    };
    if (!game.Start(attach)) {
        // A start that failed still leaves a report if a file was asked for; the result is 1
        // whether or not that write succeeds.
        if (report && !options.Report.empty())
            report->Write(game, options.Report);
        return 1;
    }
    engine::QuitSignals::Install();
    const bool stopAtEnd = options.StopAtRoundEnd && report;
    // The callback returns true to go on. With --stop-at-round-end it turns false as soon as the
    // outcome is no longer "none". stopAtEnd is only true when there is a report, so the pointer
    // is not followed when it is null.
    int code = game.Run([&](int) { return !stopAtEnd || report->Outcome() == "none"; });
    if (options.Story)
        for (const std::string& line : TellRun(report->Build(game)))
            std::printf("%s\n", line.c_str());
    // The story is printed before this, so it is not lost when the file cannot be written. That
    // failure replaces the run's own code with 1.
    if (!options.Report.empty() && !report->Write(game, options.Report))
        return 1;
    return code;
}

// inspect: nullptr for no overlay, else the world view's filter ("" for all entities).
// A level is played as the game shows it (through the tap-to-start screen, unless a
// script says otherwise), or with `bare` placed on its own before a fixed camera.
int Screenshot(AppOptions options, const std::string& level, bool bare, int frames, const std::filesystem::path& out,
               const std::string* inspect)
{
    options.Headless = true;
    RunDataFolder data(options);
    if (!data.Ok())
        return 1;
    // A bare level needs no start scene: the name is cleared here and ShowLevel places the
    // blueprint once the game has started. Otherwise the level goes in as PlayLevelKey, and the
    // game has to be led to it by input.
    if (!level.empty() && bare) {
        options.StartScene = {};
    } else if (!level.empty()) {
        options.PlayLevelKey = level;
        // The press at frame 75 leaves 35 of the default 110 frames before the picture. A script
        // given by the user replaces this one, so it has to make the press itself if the level is
        // to be reached that way.
        if (options.Script.empty())
            options.ScriptText = R"({"events": [{"frame": 75, "type": "press", "control": "TTSButton"}]})";
    }
    GameApp game(std::move(options));
    if (!game.Start())
        return 1;
    if (!level.empty() && bare && !game.ShowLevel(level))
        return 1;
    auto* window = LoadWindowHost();
    if (!window)
        return 1;
    // The local options were moved from, so the size is read back from the game.
    const auto& o = game.Options();
    // A size within MaxPictureSide can still be more than the machine has memory for; that ends as
    // a logged error and code 1 instead of an uncaught exception.
    try {
        return window->RenderScreenshot(game.GetEngine(), frames, out, o.Width, o.Height, inspect) ? 0 : 1;
    } catch (const std::bad_alloc&) {
        engine::Log::Errorf("screenshot: not enough memory for a {}x{} picture", o.Width, o.Height);
        return 1;
    }
}

} // namespace

int RunCli(int argc, char** argv)
{
    CLI::App cli{"Velmora: a physics archery game. Cut the ropes, save the princess."};
    cli.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION);
    // Zero is allowed because the bare command has a meaning of its own, handled at the end of
    // this function.
    cli.require_subcommand(0, 1);

    AppOptions options;
    std::string size;
    std::string quality;
    int frames = -1;

    auto* play = cli.add_subcommand("play", "Open the game window and play");
    AddRunOptions(*play, options, size, frames, false);
    AddQualityOption(*play, quality);

    auto* run = cli.add_subcommand("run", "Run the game without a window (tests, replays)");
    // The value is not read anywhere: required() alone makes the parser refuse a run without the
    // flag, and the run branch sets options.Headless itself.
    bool headless = false;
    run->add_flag("--headless", headless, "No window: null presentation and a fixed frame clock (required)")->required();
    AddRunOptions(*run, options, size, frames, true);
    run->add_option("--script", options.Script, "Scripted input (JSON)")->check(CLI::ExistingFile);
    run->add_option("--report", options.Report, "Write a JSON report of the run to this file");
    run->add_flag("--story", options.Story, "Tell the round as a player would, on standard output, at the end");
    // Level is an optional, so starting at level 0 can be told apart from not choosing a level.
    run->add_option("--level", options.Level, "Start at this level number")->check(WholeNumber(0, Modules::LevelSpawner::LevelProgressionInfo::MaxLevel));
    run->add_option("--scene", options.StartScene, "Start scene")->capture_default_str();
    run->add_flag("--stop-at-round-end", options.StopAtRoundEnd, "With --report: stop once the round is won or lost");
    run->add_option("--level-key", options.PlayLevelKey,
                    "Play this level blueprint (e.g. levels/level_01.json) as if it came up in the collection");

    auto* solve = cli.add_subcommand("solve", "Search a level's shots headless: can it be won, with how few arrows, "
                                              "and how many first shots win; writes a winning replay");
    Solver::Options solveOptions;
    solve->add_option("level", solveOptions.Level, "Level number (from 0, as --level counts) or blueprint key")
        ->required();
    solve->add_option("--stars", solveOptions.Stars, "Look for a solution with at least this many stars")
        ->check(WholeNumber(0, 3));
    solve->add_option("--out", solveOptions.Out, "Replay file to write")->default_str("<level>.solve.json here");
    solve->add_option("--hint", solveOptions.Hint, "A replay whose shots are tried first")->check(CLI::ExistingFile);
    solve->add_option("--jobs", solveOptions.Jobs, "Runs at once")->check(WholeNumber(1, 256))->default_str("every core");
    solve->add_option("--step", solveOptions.Step, "Degrees between the angles tried")
        ->check(CLI::Range(0.1f, 90.0f))
        ->capture_default_str();
    // One argument can carry several values: 0.5,0.75,1 gives three forces, each checked against
    // the range.
    solve->add_option("--forces", solveOptions.Forces, "Draw forces tried, 0.05 to 1")
        ->check(CLI::Range(0.05f, 1.0f))
        ->delimiter(',');
    solve->add_option("--beam", solveOptions.Beam, "Outcomes carried on to the next arrow")
        ->check(WholeNumber(1, 1000))
        ->capture_default_str();
    solve->add_option("--budget", solveOptions.Budget, "Runs at most")->check(WholeNumber(1, 10000000))->capture_default_str();
    solve->add_flag("--full", solveOptions.Full, "Play every outcome of every arrow (the whole difficulty figure), "
                                                 "not only up to the first win");
    solve->add_option("--assets", solveOptions.AssetsDir, "Assets folder")->default_str("found next to the program");

    auto* soak = cli.add_subcommand("soak", "Play every level headless with random input, checking the game's rules "
                                            "after every frame");
    int soakFrames = 100000;
    soak->add_option("--frames", soakFrames, "Frames to play")->check(WholeNumber(1, 100000000))->capture_default_str();
    soak->add_option("--seed", options.Seed, "Seed of the random input and of the game")->check(SeedRange())->capture_default_str();
    soak->add_option("--data-dir", options.DataDir, "Folder for preferences and analytics")
        ->default_str("a fresh temporary folder, removed afterwards");
    soak->add_option("--assets", options.AssetsDir, "Assets folder")->default_str("found next to the program");

    auto* validate = cli.add_subcommand("validate", "Check every asset and report each problem");
    std::vector<std::string> paths;
    std::filesystem::path validateAssets;
    validate->add_option("paths", paths, "Asset files or folders")->default_str("all of the assets folder");
    validate->add_option("--assets", validateAssets, "Assets folder")->default_str("found next to the program");

    auto* shot = cli.add_subcommand("screenshot", "Render a scene or level and save a PNG");
    std::string shotScene, shotLevel;
    std::filesystem::path shotOut;
    int shotFrames = 110;
    bool shotBare = false;
    auto* sceneOpt = shot->add_option("--scene", shotScene, "Scene name");
    // Giving both a scene and a level is refused by the parser; giving neither is caught after the
    // parse, with exit code 2.
    shot->add_option("--level", shotLevel, "Level blueprint key, e.g. levels/level_01.json, shown as it plays")
        ->excludes(sceneOpt);
    shot->add_flag("--bare", shotBare, "With --level: the blueprint alone before a fixed camera, no game around it");
    shot->add_option("--frames", shotFrames, "Frames to run before the picture")
        ->check(WholeNumber(1, 100000))
        ->capture_default_str();
    shot->add_option("--out", shotOut, "PNG file to write")->required();
    // Writes the same variable as the --size of play and run, but with a lower limit: 10000x720 is
    // accepted there and refused for a picture.
    shot->add_option("--size", size, "Picture size in pixels")->check(SizeValidator(MaxPictureSide))->default_str("1280x720");
    AddQualityOption(*shot, quality);
    shot->add_option("--seed", options.Seed, "Seed of the random generator")->check(SeedRange())->capture_default_str();
    shot->add_option("--script", options.Script, "Scripted input played while the frames run (JSON)")
        ->check(CLI::ExistingFile);
    bool shotOverlay = false;
    std::string shotInspect;
    shot->add_flag("--overlay", shotOverlay, "Show the debug overlay (F1) in the picture");
    shot->add_option("--inspect", shotInspect, "Show the overlay with its world view filtered by component name, matches open");
    shot->add_option("--data-dir", options.DataDir, "Folder for preferences")
        ->default_str("a fresh temporary folder, removed afterwards");
    shot->add_option("--assets", options.AssetsDir, "Assets folder")->default_str("found next to the program");

    auto* bench = cli.add_subcommand("bench-render", "Measure frame time of a busy scene in a window");
    int benchFrames = 300, benchWidth = 1280, benchHeight = 720;
    bench->add_option("--frames", benchFrames, "Frames to measure")
        ->check(WholeNumber(1, 100000))
        ->capture_default_str();
    std::string benchSize;
    bench->add_option("--size", benchSize, "Window size in pixels")->check(SizeValidator())->default_str("1280x720");
    std::string benchUi = "hud";
    bench->add_option("--ui", benchUi, "UI over the scene: hud, or ad (the house interstitial)")
        ->check(CLI::IsMember({"hud", "ad"}))
        ->capture_default_str();
    std::string benchQuality = "both";
    bench->add_option("--quality", benchQuality, "Drawing quality measured: low, high, or both in turn in one run")
        ->check(CLI::IsMember({"low", "high", "both"}))
        ->capture_default_str();

    // Every command takes --log-level (before or after its name); the variable sets it too.
    // Given after the command it wins over before it, and either wins over the variable.
    std::string logLevel, commandLogLevel;
    auto addLogLevel = [](CLI::App& app, std::string& into) {
        // transform replaces the text with the set's own spelling, so WARNING arrives as warning
        // and the exact comparisons after the parse find it.
        return app.add_option("--log-level", into, "Lowest level of the lines written to the console")
            ->transform(CLI::IsMember({"debug", "info", "warning", "error"}, CLI::ignore_case))
            ->default_str("info");
    };
    // The variable is tied to the program-wide option only, so it lands in logLevel, where a value
    // given after the command's name can still replace it. Tied to the command's option as well,
    // it would win over a level given before the name.
    addLogLevel(cli, logLevel)->envname("VELMORA_LOG_LEVEL");
    for (CLI::App* command : {play, run, soak, validate, shot, bench})
        addLogLevel(*command, commandLogLevel);

    // The macro returns from RunCli itself on an error and for --help or --version, so the code
    // below sees only values that passed their checks.
    CLI11_PARSE(cli, argc, argv);

    if (!commandLogLevel.empty())
        logLevel = commandLogLevel;
    if (!logLevel.empty()) {
        // The two arrays are paired by index, so a level added to one needs its name at the same
        // place in the other, and the loop's count raised.
        const engine::LogLevel levels[] = {engine::LogLevel::Debug, engine::LogLevel::Info, engine::LogLevel::Warning,
                                           engine::LogLevel::Error};
        const char* names[] = {"debug", "info", "warning", "error"};
        for (int i = 0; i < 4; ++i)
            if (logLevel == names[i])
                engine::Log::SetConsoleLevel(levels[i]);
        options.LogLevelGiven = true;
    }

    if (*run) {
        // No quality is passed, as run has no --quality option and draws nothing; options.Quality
        // stays unset.
        ApplyRunOptions(options, size, frames);
        options.Headless = true;
        return Run(options);
    }
    if (*solve)
        return Solver(solveOptions).Run();
    if (*soak) {
        // Lives until the return below has finished, so the folder is held for the whole soak.
        RunDataFolder data(options);
        if (!data.Ok())
            return 1;
        engine::QuitSignals::Install();
        return Soak(options, soakFrames, options.Seed).Run();
    }
    if (*validate) {
        engine::ValidateOptions checks;
        // The label prefix is only set for a folder the user named; for the folder found by itself
        // it keeps its default.
        if (validateAssets.empty())
            validateAssets = FindAssetsDir();
        else
            checks.LabelPrefix = GameApp::LabelPrefix(validateAssets);
        // Must come before RunValidate, since the levels check below recognises a level by the
        // registered name of a behaviour's type.
        RegisterGameTypes();
        // Costs little here: the game behind this check is not started until the first level is
        // checked.
        checks.Levels = LevelPropsCheck(validateAssets);
        // The start scene's name is taken from a default AppOptions, so the check follows that
        // default if it changes.
        checks.RequiredScenes = {AppOptions().StartScene, AppStartup::GameSceneName};
        // The parsed layers are dropped; only the problems found on the way count.
        checks.Settings["config/physics.json"] = [](std::string_view text, const std::string& label) {
            std::vector<std::string> problems;
            engine::PhysicsLayers::Parse(text, label, problems);
            return problems;
        };
        // Each level as the game plays it: a blueprint with the level's rules on its root.
        checks.Assets[GameApp::LevelsKey] = [](engine::Content& content, const std::string& key) {
            std::vector<std::string> problems;
            auto levels = std::dynamic_pointer_cast<Modules::LevelSpawner::LevelsCollection>(content.LoadConfig(key));
            // levels is null when the asset does not load as a LevelsCollection; the loop then
            // ends at once and adds nothing.
            for (size_t i = 0; levels && i < levels->Levels.size(); ++i) {
                const std::string& level = levels->Levels[i];
                // The index counts from 0, so the third entry is reported under /Levels/2.
                const auto at = fmt::format("{}: /Levels/{}: \"{}\"", content.Label(key), i, level);
                // Tested by prefix before anything is loaded, so a configuration asset is named as
                // such and not tried as a blueprint.
                if (level.rfind("config/", 0) == 0 || level.rfind("materials/", 0) == 0) {
                    problems.push_back(at + " is a configuration asset, not a level");
                } else if (auto blueprint = content.LoadBlueprint(level); blueprint && blueprint->IsScene()) {
                    problems.push_back(at + " is a scene, not a level");
                } else if (blueprint) {
                    // The blueprint declared in the condition above is still in scope here. A
                    // level that did not load is null, matches none of the branches and gets no
                    // line from this check.
                    const auto& root = blueprint->Nodes().front().Behaviours;
                    // Type may be null for a behaviour, so it is tested before its name is read.
                    const bool rules = std::any_of(root.begin(), root.end(), [](const auto& b) { return b.Type && b.Type->Name == "LevelTemplate"; });
                    if (!rules)
                        problems.push_back(at + " has no LevelTemplate on its root object, so it is not a level");
                }
            }
            return problems;
        };
        return engine::RunValidate(paths, validateAssets, checks);
    }
    if (*shot) {
        if (shotScene.empty() && shotLevel.empty()) {
            std::fprintf(stderr, "screenshot: give --scene NAME or --level KEY\n");
            return 2;
        }
        // The frame count is passed as -1 because a screenshot has its own, handed to Screenshot
        // separately.
        ApplyRunOptions(options, size, -1, quality);
        if (!shotScene.empty())
            options.StartScene = shotScene;
        // --inspect implies the overlay. With --overlay alone the pointer leads to an empty
        // filter, which shows all entities; a null pointer means no overlay at all.
        const bool overlay = shotOverlay || !shotInspect.empty();
        return Screenshot(options, shotLevel, shotBare, shotFrames, shotOut, overlay ? &shotInspect : nullptr);
    }
    if (*bench) {
        if (!benchSize.empty())
            ParseSize(benchSize, benchWidth, benchHeight);
        std::unique_ptr<engine::Content> content;
        std::shared_ptr<const engine::Blueprint> ui;
        // Only the ad needs assets: the types are registered before the content is made, and with
        // "hud" ui stays null.
        if (benchUi == "ad") {
            RegisterGameTypes();
            content = std::make_unique<engine::Content>(FindAssetsDir(), engine::TypeRegistry::Global());
            ui = content->LoadBlueprint(AdBenchCreative);
            if (!ui)
                return 1;
        }
        auto* window = LoadWindowHost();
        if (!window)
            return 1;
        std::vector<engine::GraphicsQuality> qualities;
        // Each test leaves out the opposite choice: "low" adds Low only, "high" adds High only,
        // and "both" passes the two tests and measures Low first, then High.
        if (benchQuality != "high")
            qualities.push_back(engine::GraphicsQuality::Low);
        if (benchQuality != "low")
            qualities.push_back(engine::GraphicsQuality::High);
        return window->RunRenderBenchmark(benchFrames, benchWidth, benchHeight, ui, "ad overlay", qualities);
    }

    // "play", or no command at all: a window when there is a display, else a short demo.
    ApplyRunOptions(options, size, frames, quality);
    // An explicit play goes to Play even without a display, to get its error message and code 1;
    // only the bare command falls through to the demo.
    if (*play || HaveDisplay())
        return Play(options);
    std::puts("No display found: running a short headless demo (see velmora --help).");
    // No subcommand means no run options, so the defaults hold: Headless is already true, and
    // without a script the demo lasts 600 frames in a temporary data folder.
    return Run(options);
}

} // namespace app
