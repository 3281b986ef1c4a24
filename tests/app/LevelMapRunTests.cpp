// The level map through whole headless runs: opened from the tap-to-start screen, a won
// level played again from it keeps the saved level number, its best stars are never
// lowered, and the coins of a won round join the saved total.

#include "support/GameRunFixture.h"

#include "root/components/PlayerRecords.h"
#include "engine/platform/Prefs.h"

#include <fmt/format.h>

#include <fstream>

namespace {

// A missing file gives a null value, and malformed text gives a discarded value rather than an
// exception, because parse is told not to throw.
nlohmann::json ReadPrefs(const std::filesystem::path& data)
{
    std::ifstream in(data / "prefs.json");
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

class LevelMapRun : public testsupport::GameRunTest {
protected:
    // Call it before RunGame, so that the launch starts from these values. It replaces the whole
    // file, so nothing an earlier run saved carries over. The stream is a temporary that closes at
    // the end of its statement, which leaves the file complete on disk before the game starts.
    void Save(const nlohmann::json& prefs)
    {
        std::filesystem::create_directories(Data);
        std::ofstream(Data / "prefs.json") << prefs.dump();
    }
    // Searches the report of the latest run, so it is only meaningful after RunGame. A screen
    // counts whatever layer it was shown on.
    bool Shown(int screen) const
    {
        for (const auto& s : Report["screens"])
            if (s["id"] == screen)
                return true;
        return false;
    }
};

// Level 7 (number 6, levels/level_06.json) won again from the map by a player at level 9,
// with its two winning shots; the round takes the level's 50 coins and earns three stars.
const char* ReplayOfLevel7 = R"({"events": [
    {"frame": 60, "type": "press", "control": "MapButton"},
    {"frame": 80, "type": "press", "control": "Level 7"},
    {"frame": 140, "type": "press", "control": "TTSButton"},
    {"frame": 160, "type": "aim", "at_world": [5.2, 2.1]},
    {"frame": 230, "type": "aim", "at_world": [1.5, 6.77]},
    {"frame": 900, "type": "pointer_move"}]})";

TEST_F(LevelMapRun, AReplayFromTheMapKeepsTheLevelNumberRaisesStarsAndCountsCoins)
{
    struct Case {
        int StarsBefore, StarsAfter;
    };
    // One star must rise to three, and three must stay three.
    for (const Case c : {Case{1, 3}, Case{3, 3}}) {
        // Level numbers count from zero, so 8 is the player's level 9. Saving again for each case
        // puts the coins back to 10, so both runs end at 10 + 50 = 60.
        Save({{"ls_current_level", 8}, {"level_stars_6", c.StarsBefore}, {"coins_total", 10}, {"Turorial", 5}});
        ASSERT_EQ(RunGame("", ReplayOfLevel7, fmt::format("stars{}", c.StarsBefore)), 0);
        EXPECT_TRUE(Shown(4)) << "the map never showed";
        EXPECT_EQ(Report["outcome"], "won");
        ASSERT_FALSE(Report["levels_spawned"].empty());
        // The last spawn is the level picked on the map; the waiting level was already loaded
        // behind the tap-to-start screen.
        EXPECT_EQ(Report["levels_spawned"].back()["key"], "levels/level_06.json");
        const nlohmann::json prefs = ReadPrefs(Data);
        EXPECT_EQ(prefs["ls_current_level"], 8) << "a replay moved the saved level";
        EXPECT_EQ(prefs["level_stars_6"], c.StarsAfter);
        EXPECT_EQ(prefs["coins_total"], 60);
        EXPECT_EQ(Report["level"], 8);
    }
}

TEST_F(LevelMapRun, PlayGoesBackToTheWaitingLevelAndLockedLevelsDoNothing)
{
    // Number 2 is the third level, so "Level 9" (number 8) is still locked. Had its press started
    // a level, a second spawn would be reported.
    Save({{"ls_current_level", 2}});
    ASSERT_EQ(RunGame("", R"({"events": [
        {"frame": 60, "type": "press", "control": "MapButton"},
        {"frame": 80, "type": "press", "control": "Level 9"},
        {"frame": 100, "type": "press", "control": "PlayButton"},
        {"frame": 130, "type": "press", "control": "TTSButton"}]})"),
              0);
    ASSERT_EQ(Report["levels_spawned"].size(), 1u) << "Play loaded the waiting level again";
    EXPECT_EQ(Report["levels_spawned"][0]["level"], 2);
    ASSERT_FALSE(Report["states"].empty());
    EXPECT_EQ(Report["states"].back()["state"], "GameplayState");
    EXPECT_EQ(ReadPrefs(Data)["ls_current_level"], 2);
}

TEST_F(LevelMapRun, AfterAWinTheMapShowsTheStarsAndPlayGoesOnToTheNextLevel)
{
    // Nothing is saved first, so the run starts at level 0; the win moves the saved number to 1.
    ASSERT_EQ(RunGame("", R"({"events": [
        {"frame": 70, "type": "press", "control": "TTSButton"},
        {"frame": 90, "type": "aim", "at_world": [1, 7.12]},
        {"frame": 780, "type": "press", "control": "MapButton"},
        {"frame": 800, "type": "press", "control": "PlayButton"}]})"),
              0);
    EXPECT_EQ(Report["outcome"], "won");
    EXPECT_TRUE(Shown(4));
    ASSERT_EQ(Report["levels_spawned"].size(), 2u);
    EXPECT_EQ(Report["levels_spawned"][1]["level"], 1);
    const nlohmann::json prefs = ReadPrefs(Data);
    EXPECT_EQ(prefs["ls_current_level"], 1);
    EXPECT_EQ(prefs["level_stars_0"], 3);
    bool ad = false;
    for (const auto& a : Report["ads"])
        ad = ad || a["event"] == "interstitial_shown";
    EXPECT_FALSE(ad) << "a level chosen on the map was followed by an interstitial";
}

TEST(PlayerRecords, StarsAreKeptPerLevelAndNeverLowered)
{
    engine::Prefs prefs;
    Modules::Velmora::PlayerRecords records(prefs);
    struct Step {
        int Level, Stars;
        bool Raised;
        int Kept;
    };
    // The steps share one store, so their order matters. Level 0 goes 2, stays 2 when offered 1,
    // then rises to 3; an offered 9 is capped at 3 and so raises nothing. A negative level keeps
    // no stars.
    for (const Step s : {Step{0, 2, true, 2}, Step{0, 1, false, 2}, Step{0, 3, true, 3}, Step{0, 9, false, 3},
                         Step{4, 0, false, 0}, Step{4, 1, true, 1}, Step{-1, 3, false, 0}}) {
        EXPECT_EQ(records.RecordStars(s.Level, s.Stars), s.Raised) << s.Level << " " << s.Stars;
        EXPECT_EQ(records.Stars(s.Level), s.Kept) << s.Level << " " << s.Stars;
    }
    EXPECT_EQ(records.Stars(1), 0);
    // Written past RecordStars, so the cap must also hold on reading.
    prefs.SetInt("level_stars_7", 40); // hand-edited
    EXPECT_EQ(records.Stars(7), 3);

    records.AddTakings(50, 1);
    // A negative amount is ignored: the total stays 50 rather than falling to 30.
    records.AddTakings(-20, 0);
    EXPECT_EQ(records.Coins(), 50);
    EXPECT_EQ(records.Gems(), 1);
    // Adding 100 would give 2147483700, which is 53 more than a 32-bit int holds, so the total
    // stops at the maximum.
    prefs.SetInt("coins_total", 2147483600);
    records.AddTakings(100, 0);
    EXPECT_EQ(records.Coins(), 2147483647) << "the total wrapped round";
}

} // namespace
