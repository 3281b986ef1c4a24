// Every level's scripted solution and losing run, played through the real entry point
// (`velmora run --headless --script ...`) and judged by the run report. One test per file
// found in assets/replays/, so a new level's replays join the suite by being written.
// assets/replays/natural/ holds the other ways a player would solve a level (shooting the
// guard by hand rather than the bomb): each must win too, never leave the round hanging.

#include "game/flow/FinishingShotSystem.h"
#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path Assets = VELMORA_SOURCE_DIR "/assets";

// "level_02.win.json" → level key "levels/level_02.json", expecting a win.
struct Replay {
    fs::path File;
    std::string Level; // file stem before ".win" / ".lose"
    bool Win = false;
    bool Natural = false; // from replays/natural/
};

std::vector<Replay> FindReplays()
{
    std::vector<Replay> replays;
    for (const bool natural : {false, true}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Assets / (natural ? "replays/natural" : "replays"), ec)) {
            const std::string name = entry.path().filename().string();
            for (const std::string suffix : {".win.json", ".lose.json"})
                if (name.size() > suffix.size() && name.ends_with(suffix))
                    replays.push_back({entry.path(), name.substr(0, name.size() - suffix.size()),
                                       suffix == ".win.json", natural});
        }
    }
    std::sort(replays.begin(), replays.end(), [](const Replay& a, const Replay& b) { return a.File < b.File; });
    return replays;
}

json ReadJson(const fs::path& file)
{
    std::ifstream in(file);
    // A missing file gives null and malformed text gives a discarded value. Neither is an object
    // or an array, so the type checks in the tests catch both.
    return in ? json::parse(in, nullptr, false) : json();
}

// Replays whose finishing shot is known: level_01's winning arrow cuts the only rope that
// holds the princess, its losing arrow hits her.
struct FinishingShotCase {
    const char* File;
    bool Slows;
};
constexpr FinishingShotCase FinishingShots[] = {{"level_01.win.json", true}, {"level_01.lose.json", false}};

// GoogleTest picks this up by argument lookup and names a failing parameter by its file.
void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.File.filename().string(); }

class LevelReplay : public ::testing::TestWithParam<Replay>, public testsupport::GameRunner {
protected:
    LevelReplay() : GameRunner("velmora-replay") {}
    // A fatal assertion cannot stop a test from the constructor, so the folder is checked here,
    // before the body runs.
    void SetUp() override { ASSERT_FALSE(Root.empty()) << "no temporary folder"; }

    // Looks at layer 0 alone and at the whole run, so a screen that was shown and closed again
    // still counts.
    static bool Shown(const json& report, int id)
    {
        for (const auto& s : report["screens"])
            if (s["layer"] == 0 && s["id"] == id)
                return true;
        return false;
    }
    static bool Vibrated(const json& report, const std::string& pattern)
    {
        for (const auto& h : report["haptics"])
            if (h["pattern"] == pattern)
                return true;
        return false;
    }
    static bool Sent(const json& report, const std::string& name)
    {
        for (const auto& e : report["analytics"])
            if (e["name"] == name)
                return true;
        return false;
    }
};

TEST_P(LevelReplay, EndsTheRoundAsNamed)
{
    const Replay& replay = GetParam();
    const json script = ReadJson(replay.File);
    ASSERT_TRUE(script.is_object() && script["level"].is_number_integer())
        << replay.File << ": a replay starts at its level with \"level\": N";
    const int level = script["level"];
    const json levels = ReadJson(Assets / "config/levels.json")["Levels"];
    ASSERT_TRUE(levels.is_array() && level >= 0 && level < int(levels.size())) << "level " << level;
    EXPECT_EQ(levels[level], "levels/" + replay.Level + ".json")
        << replay.File.filename() << " names a level that is not number " << level << " in the collection";

    EXPECT_EQ(RunGame("--script " + replay.File.string(), {}, "round"), 0);
    const json report = Report;
    ASSERT_TRUE(report.is_object()) << "no report";
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    ASSERT_FALSE(report["levels_spawned"].empty());
    EXPECT_EQ(report["levels_spawned"][0]["key"], levels[level]);
    EXPECT_EQ(report["levels_spawned"][0]["level"], level);
    ASSERT_TRUE(report["explosions"].is_array());
    for (const auto& blast : report["explosions"])
        EXPECT_TRUE(blast["frame"].is_number_integer() && blast["at"].is_array() && blast["at"].size() == 3) << blast;

    ASSERT_TRUE(report["slow_motion"].is_array()) << report;
    for (const auto& slow : report["slow_motion"])
        EXPECT_TRUE(slow["frame"].is_number_integer() && slow["scale"] >= 0 && slow["scale"] < 1) << slow;
    for (const FinishingShotCase& shot : FinishingShots) {
        if (replay.File.filename() != shot.File)
            continue;
        if (!shot.Slows) {
            EXPECT_TRUE(report["slow_motion"].empty()) << report["slow_motion"];
            continue;
        }
        ASSERT_EQ(report["slow_motion"].size(), 1u) << report["slow_motion"];
        EXPECT_FLOAT_EQ(report["slow_motion"][0]["scale"].get<float>(), Modules::Velmora::FinishingShotSystem::SlowScale);
        // While the arrow flies: after the release (aim at frame 90, held 45 frames), before the rope snaps.
        const int frame = report["slow_motion"][0]["frame"];
        EXPECT_GT(frame, 135);
        for (const auto& sound : report["sounds"])
            if (sound["name"] == "rope_snap") {
                EXPECT_LT(frame, sound["frame"].get<int>()) << report["sounds"];
            }
    }

    if (replay.Win) {
        EXPECT_EQ(report["outcome"], "won") << report["states"];
        EXPECT_TRUE(Shown(report, 2)) << "no success screen: " << report["screens"];
        // Analytics hear of a won round only when it really ends, not through the space key.
        EXPECT_TRUE(Sent(report, "Complete Level " + std::to_string(level + 1) + " with bullets"))
            << report["analytics"];
        EXPECT_EQ(report["level"], level + 1);
        EXPECT_TRUE(Vibrated(report, "WinVibrate")) << report["haptics"];
        // The result stars land one by one, a quarter of a second apart, each with its sound.
        std::vector<int> stars;
        for (const auto& sound : report["sounds"])
            if (sound["name"] == "star")
                stars.push_back(sound["frame"]);
        ASSERT_TRUE(report["stars"].is_number_integer()) << report["stars"];
        EXPECT_EQ(int(stars.size()), report["stars"].get<int>()) << report["sounds"];
        for (size_t i = 1; i < stars.size(); ++i)
            EXPECT_NEAR(stars[i] - stars[i - 1], 15, 1) << report["sounds"];

        // The next launch carries on from the saved level.
        EXPECT_EQ(RunGame("--frames 60", {}, "next"), 0);
        const json& next = Report;
        ASSERT_TRUE(next.is_object() && !next["levels_spawned"].empty()) << next;
        EXPECT_EQ(next["levels_spawned"][0]["level"], level + 1);
        if (level + 1 < int(levels.size())) {
            EXPECT_EQ(next["levels_spawned"][0]["key"], levels[level + 1]);
        }
    } else {
        EXPECT_EQ(report["outcome"], "lost") << report["states"];
        EXPECT_TRUE(report["reason"].is_string() && report["reason"] != "none") << report["reason"];
        // The fail screen names the cause: one losing run of each kind.
        static const std::map<std::string, std::string> reasons{
            {"level_01", "princess_hit"}, {"level_05", "hostage"}, {"level_07", "shot"},
            {"level_10", "out_of_arrows"}, {"level_14", "guard"}, {"level_16", "lava"}};
        if (auto known = reasons.find(replay.Level); known != reasons.end() && !replay.Natural)
            EXPECT_EQ(report["reason"], known->second);
        EXPECT_TRUE(Sent(report, "Failed Level " + std::to_string(level + 1) + " with time")) << report["analytics"];
        EXPECT_TRUE(Shown(report, 3)) << "no fail screen: " << report["screens"];
        EXPECT_FALSE(Shown(report, 2)) << report["screens"];
        EXPECT_EQ(report["level"], level);
        // Instant losses too (a hostage's or the archer's death).
        EXPECT_TRUE(Vibrated(report, "FailVibrate")) << report["haptics"];
    }
}

std::string ReplayName(const ::testing::TestParamInfo<Replay>& info)
{
    std::string name = (info.param.Natural ? "natural_" : "") + info.param.Level + (info.param.Win ? "_win" : "_lose");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The collection and its replays belong together: every authored level has both.
TEST(LevelReplays, EveryLevelHasAWinningAndALosingScript)
{
    const json levels = ReadJson(Assets / "config/levels.json")["Levels"];
    ASSERT_TRUE(levels.is_array());
    for (const auto& key : levels) {
        // "levels/level_02.json" becomes "level_02", the same stem that FindReplays cuts from a
        // replay's file name.
        const std::string stem = fs::path(key.get<std::string>()).stem().string();
        for (const std::string kind : {".win.json", ".lose.json"}) {
            EXPECT_TRUE(fs::exists(Assets / "replays" / (stem + kind))) << "replays/" << stem << kind;
        }
    }
}

} // namespace

// With no replay files the suite has no parameters, which GoogleTest would otherwise report as a
// failure. EveryLevelHasAWinningAndALosingScript names the missing files instead.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplay);
// The folder is read before any test body runs, so a replay must be on disk when the test program
// starts.
INSTANTIATE_TEST_SUITE_P(Replays, LevelReplay, ::testing::ValuesIn(FindReplays()), ReplayName);
