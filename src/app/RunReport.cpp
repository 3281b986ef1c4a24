/*
 * Gathers what a run left behind into one JSON object and saves it. A shared recorder, made in the
 * constructor and handed over by Attach, supplies most of the lists; the frame count, analytics,
 * haptics and sounds are asked of the game at the moment the report is built. Write calls Text,
 * Text calls Build and Build calls Outcome, so the file, the text and the verdict rest on the same
 * data. Attach has to come before the frames that are to be reported.
 */
#include "app/RunReport.h"

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/audio/SoundBoard.h"
#include "root/components/LevelProgressionInfo.h"
#include "root/RunRecorder.h"
#include "services/analytics/LocalAnalyticsSdk.h"
#include "services/analytics/LocalHaptics.h"

#include <nlohmann/json.hpp>


namespace app {

// Errors are captured from the very start, so a run that cannot start still reports why.
RunReport::RunReport() : _recorder(std::make_shared<RunRecorder>()) {}

// Goes straight to GetEngine, so the engine must exist by now; Build, in contrast, can do without
// one.
void RunReport::Attach(GameApp& game)
{
    RunRecorder::Attach(game.GetEngine(), _recorder);
    // Set ahead of the run because Build takes its "sounds" list from this board's history.
    game.Sounds().Recording = true;
}

std::string RunReport::Outcome() const
{
    // The later of the two round endings decides.
    std::string outcome = "none";
    // Each ending overwrites the one before it, so the scan goes through the whole list in order:
    // completed, then failed, gives "lost". Other states change nothing.
    for (auto& s : _recorder->States) {
        if (s.State == "RoundCompletedState")
            outcome = "won";
        else if (s.State == "RoundFailedState")
            outcome = "lost";
    }
    return outcome;
}

bool RunReport::Write(GameApp& game, const std::filesystem::path& file) const
{
    // Whole or not at all: a full disk leaves no truncated report behind.
    std::string whyNot;
    if (!engine::FileWriter::ReplaceFile(file, Text(game) + '\n', whyNot)) {
        engine::Log::Errorf("{}: cannot write the report ({})", file.string(), whyNot);
        return false;
    }
    return true;
}

// Indents by two and leaves letters outside ASCII as they are. With the library's default handler
// dump would throw on a malformed byte; replace writes U+FFFD in its place.
std::string RunReport::Text(GameApp& game) const
{
    // A problem line may quote bytes that are not UTF-8; they must not cost the whole report.
    return Build(game).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json RunReport::Build(GameApp& game) const
{
    using nlohmann::json;
    json report;
    // Null when the game has no engine. The uses below test it, so a failed start still gives a
    // report, with 0 frames and no sounds.
    auto* eng = game.HasEngine() ? &game.GetEngine() : nullptr;
    report["frames"] = eng ? eng->GetTime().frameCount : 0;
    // Starting from json::array() makes an empty list come out as [], where a plain json would
    // come out as null. The lists below follow the same pattern.
    json states = json::array();
    for (auto& s : _recorder->States)
        states.push_back({{"frame", s.Frame}, {"state", s.State}});
    report["states"] = states;
    json screens = json::array();
    for (auto& s : _recorder->Screens)
        screens.push_back({{"frame", s.Frame}, {"layer", s.Layer}, {"id", s.Id}});
    report["screens"] = screens;
    json levels = json::array();
    for (auto& l : _recorder->Levels)
        levels.push_back({{"frame", l.Frame}, {"level", l.Level}, {"key", l.Key}, {"mirrored", l.Mirrored}});
    report["levels_spawned"] = levels;
    json notPlayed = json::array();
    for (auto& l : _recorder->NotPlayed)
        notPlayed.push_back({{"frame", l.Frame}, {"level", l.Level}, {"key", l.Key}, {"why", l.Why}});
    report["levels_not_played"] = notPlayed;
    json explosions = json::array();
    for (auto& e : _recorder->Explosions)
        explosions.push_back({{"frame", e.Frame}, {"at", e.At}});
    report["explosions"] = explosions;
    json enemyShots = json::array();
    for (auto& s : _recorder->EnemyShots)
        enemyShots.push_back({{"frame", s.Frame}, {"gunner", s.Gunner}});
    report["enemy_shots"] = enemyShots;
    json lavaDeaths = json::array();
    for (auto& d : _recorder->LavaDeaths)
        lavaDeaths.push_back({{"frame", d.Frame}, {"who", d.Who}});
    report["lava_deaths"] = lavaDeaths;
    json slowMotion = json::array();
    for (auto& m : _recorder->SlowMotion)
        slowMotion.push_back({{"frame", m.Frame}, {"scale", m.Scale}});
    report["slow_motion"] = slowMotion;
    report["princess_freed"] = _recorder->PrincessFreed;
    // Sources in order of preference: the level the recorder noted, then the number saved in Prefs
    // (0 as fallback), then null.
    if (_recorder->CurrentLevel)
        report["level"] = *_recorder->CurrentLevel;
    else if (eng && eng->TryService<engine::Prefs>())
        report["level"] = eng->Service<engine::Prefs>().GetInt(Modules::LevelSpawner::LevelProgressionInfo::LEVEL_SAVE_KEY, 0);
    else
        report["level"] = nullptr;
    // Null says that no star count was recorded, which a reader can tell from 0 stars; TellRun
    // then writes just "Won."
    report["stars"] = _recorder->Stars ? json(*_recorder->Stars) : json(nullptr);
    json analytics = json::array();
    if (auto* sdk = game.Analytics())
        for (auto& e : sdk->Sent())
            analytics.push_back({{"name", e.Name}, {"value", e.Value ? json(*e.Value) : json(nullptr)}});
    report["analytics"] = analytics;
    json ads = json::array();
    for (auto& a : _recorder->Ads)
        ads.push_back({{"frame", a.Frame}, {"provider", a.Provider}, {"event", a.Event}});
    report["ads"] = ads;
    json haptics = json::array();
    if (auto* played = game.Haptics())
        for (auto& h : played->Played())
            haptics.push_back({{"frame", h.Frame}, {"pattern", h.Pattern}, {"duration_ms", h.DurationMs},
                               {"amplitude", h.Amplitude}});
    report["haptics"] = haptics;
    json sounds = json::array();
    if (eng)
        for (auto& s : game.Sounds().History())
            sounds.push_back({{"frame", s.Frame}, {"name", s.Name}});
    report["sounds"] = sounds;
    json errors = json::array();
    for (auto& line : _errors.Lines())
        errors.push_back(line.Text);
    report["errors"] = errors;
    // Taken once, so that the outcome and the reason that depends on it cannot disagree.
    const std::string outcome = Outcome();
    report["outcome"] = outcome;
    // Why the round was lost, as the fail screen said it; null unless the outcome is a loss.
    report["reason"] = outcome == "lost" && !_recorder->LossReason.empty() ? json(_recorder->LossReason) : json(nullptr);
    return report;
}

} // namespace app
