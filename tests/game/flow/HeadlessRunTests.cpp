// Whole runs of the game from the real entry point: `velmora run --headless` over the real
// scenes and levels, checked through the run report.

#include "support/GameRunFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Starts the built game through RunGame and judges each run by Report, the JSON that holds the
// result of the latest run. A test picks its level, seed, frame count or input script by
// arguments, asserts the exit code, and then reads states, spawned levels, errors and outcome from
// the report. Two runs in one test share saved progress, which is how a launch after a win is
// checked. Tests that need faulty levels work on a copy of the assets under Root, so the real ones
// stay as they are.
class HeadlessRun : public testsupport::GameRunTest {
protected:
    // Keeps the report's order and its repeats, so comparing the result with a list checks the
    // whole sequence of states and not just which ones occurred.
    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        for (const auto& s : Report["states"])
            states.push_back(s["state"]);
        return states;
    }
    size_t ErrorsContaining(const std::string& text) const
    {
        // Counts error entries, not occurrences: each entry adds 0 or 1, even if the text appears
        // in it twice.
        size_t n = 0;
        for (const auto& e : Report["errors"])
            n += e.get<std::string>().find(text) != std::string::npos;
        return n;
    }
    // A copy of the real assets whose levels collection lists `levels`.
    fs::path AssetsWithLevels(const std::string& levels)
    {
        const fs::path assets = Root / "assets";
        // Without an overwrite option this copy throws when a file is already there, so call it
        // once per test and change the copy in place afterwards.
        fs::copy(VELMORA_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        // `levels` is pasted in as raw JSON, so it must be a complete array. The stream is a
        // temporary, closed at the end of the statement, so the file is fully written before the
        // game opens it.
        std::ofstream(assets / "config/levels.json")
            << R"({"type": "LevelsCollection", "Levels": )" << levels << R"(, "TutorialLevels": [0], "MirrorChance": 0.25})";
        return assets;
    }
};

// Tap to start once the level is in, win with the space key, then go on to the next level.
const char* const WinScript = R"({"events": [
  {"frame": 70, "type": "press", "control": "TTSButton"},
  {"frame": 100, "type": "key_down", "key": "space"},
  {"frame": 101, "type": "key_up", "key": "space"},
  {"frame": 160, "type": "press", "control": "NextButton"}]})";


TEST_F(HeadlessRun, StartUpLoadsTheFirstLevelAndWaitsForTheTap)
{
    ASSERT_EQ(RunGame("--frames 90"), 0);
    ASSERT_TRUE(Report.is_object());
    // No script is given, so nothing taps the start button and the run must stay in its first
    // state.
    EXPECT_EQ(States(), std::vector<std::string>{"NextLevelState"});
    ASSERT_EQ(Report["levels_spawned"].size(), 1u);
    EXPECT_EQ(Report["levels_spawned"][0]["key"], "levels/level_01.json");
    // Level numbers count from 0 while the file names count from 01, so number 0 is level_01.json.
    EXPECT_EQ(Report["levels_spawned"][0]["level"], 0);
    EXPECT_EQ(Report["levels_spawned"][0]["mirrored"], false);
    EXPECT_EQ(Report["level"], 0);
    EXPECT_EQ(Report["outcome"], "none");
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
}

TEST_F(HeadlessRun, SpaceWinsTheRoundAndTheNextLaunchStartsAtTheNextLevel)
{
    ASSERT_EQ(RunGame("", WinScript), 0);
    // The second NextLevelState comes from the NextButton press at frame 160; without it the list
    // would end at RoundCompletedState.
    EXPECT_EQ(States(), (std::vector<std::string>{"NextLevelState", "GameplayState", "RoundCompletedState",
                                                  "NextLevelState"}));
    EXPECT_EQ(Report["outcome"], "won");
    EXPECT_EQ(Report["level"], 1);
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
    ASSERT_EQ(Report["levels_spawned"].size(), 2u);
    EXPECT_EQ(Report["levels_spawned"][1]["key"], "levels/level_02.json");
    EXPECT_EQ(Report["levels_spawned"][1]["level"], 1);

    // This launch gets neither a script nor `--level`, so starting at number 1 can only come from
    // the progress the first run left behind.
    ASSERT_EQ(RunGame("--frames 60"), 0);
    ASSERT_EQ(Report["levels_spawned"].size(), 1u);
    EXPECT_EQ(Report["levels_spawned"][0]["level"], 1);
    EXPECT_EQ(Report["levels_spawned"][0]["key"], "levels/level_02.json");
}

TEST_F(HeadlessRun, PastTheAuthoredLevelsARandomNonTutorialLevelPlaysMirrored)
{
    // One past the authored list, whatever its length.
    std::ifstream collection(VELMORA_SOURCE_DIR "/assets/config/levels.json");
    // With ten entries the authored numbers are 0 to 9 and this gives 11, inside the stretch just
    // past the list where mirroring doesn't depend on MirrorChance.
    const int level = int(json::parse(collection, nullptr, false)["Levels"].size()) + 1;
    ASSERT_EQ(RunGame("--frames 60 --seed 3 --level " + std::to_string(level)), 0);
    ASSERT_EQ(Report["levels_spawned"].size(), 1u);
    const auto& spawned = Report["levels_spawned"][0];
    EXPECT_EQ(spawned["level"], level);
    EXPECT_EQ(spawned["mirrored"], true);
    EXPECT_NE(spawned["key"], "levels/level_01.json") << "the tutorial is never drawn";
}

TEST_F(HeadlessRun, ALevelThatCannotLoadIsReportedOnceAndTheNextPlays)
{
    const fs::path assets = AssetsWithLevels(
        R"(["levels/level_01.json", "levels/level_broken.json", "levels/level_03.json"])");
    // The text stops in the middle of an object, so parsing fails. The file is entry 1 of the
    // list, the number `--level 1` asks for.
    std::ofstream(assets / "levels/level_broken.json") << R"({"name": "Broken", "children": [{"name": )";

    ASSERT_EQ(RunGame("--frames 400 --level 1 --assets " + assets.string()), 0);
    EXPECT_EQ(ErrorsContaining("cannot load \"levels/level_broken.json\""), 1u) << Report["errors"];
    // A failed load leaves no entry here, so the only one is the level that replaced it.
    ASSERT_EQ(Report["levels_spawned"].size(), 1u);
    EXPECT_EQ(Report["levels_spawned"][0]["key"], "levels/level_03.json");
    EXPECT_EQ(Report["levels_spawned"][0]["level"], 2) << "the broken level's number is skipped";
    EXPECT_EQ(Report["frames"], 400) << "the game ran on";

    // The content check finds both the bad file and, for a missing one, the key that names it.
    std::ofstream(assets / "config/levels.json")
        << R"({"type": "LevelsCollection", "Levels": ["levels/level_01.json", "levels/gone.json"]})";
    // Both output streams go to one file, so the search below finds a line whichever stream it was
    // written to.
    const std::string validate = std::string(VELMORA_BINARY) + " validate --assets " + assets.string() + " > " +
                                 (Root / "validate.txt").string() + " 2>&1";
    EXPECT_NE(std::system(validate.c_str()), 0);
    std::stringstream lines;
    lines << std::ifstream(Root / "validate.txt").rdbuf();
    // The new collection no longer lists level_broken.json, yet the check must still report it: it
    // goes through the files in the folder, not only those a collection names.
    EXPECT_NE(lines.str().find("assets/levels/level_broken.json: /"), std::string::npos) << lines.str();
    // `/Levels/1` is the place inside the JSON file, counted from 0, so it is the second key.
    EXPECT_NE(lines.str().find("assets/config/levels.json: /Levels/1: level key \"levels/gone.json\""),
              std::string::npos)
        << lines.str();
}

TEST_F(HeadlessRun, AGunnersShotKillsTheDrawnArcherAndFailsTheRound)
{
    // Drawn while the walking gunner's cone reaches the archer.
    ASSERT_EQ(RunGame("--script " VELMORA_SOURCE_DIR "/assets/replays/level_07.lose.json"), 0);
    // Stops the test here if nobody fired, since the lines below index the first shot.
    ASSERT_FALSE(Report["enemy_shots"].empty()) << Report;
    EXPECT_EQ(Report["enemy_shots"][0]["gunner"], "Gunner");
    EXPECT_EQ(Report["outcome"], "lost");
    // The arrow's flight ends the round at once, not the 3-second pause of a lost princess.
    const int shot = Report["enemy_shots"][0]["frame"];
    // The last state is taken, so the run must also end in the failed state and not move on from
    // it.
    const json& failed = Report["states"].back();
    EXPECT_EQ(failed["state"], "RoundFailedState");
    EXPECT_LT(failed["frame"].get<int>() - shot, 30);
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
}

TEST_F(HeadlessRun, AScriptLevelPastTheTopIsClampedWithOneWarningInsteadOfWrappingRound)
{
    // 2^32 + 1: read as a 32-bit number it would be level 1.
    ASSERT_EQ(RunGame("--frames 40", R"({"level": 4294967297, "events": []})"), 0);
    EXPECT_EQ(Report["level"], 1000000);
    ASSERT_EQ(Report["levels_spawned"].size(), 1u);
    // The spawned entry carries the clamped number itself, not the index of the level that was
    // drawn for it.
    EXPECT_EQ(Report["levels_spawned"][0]["level"], 1000000);
    std::stringstream output;
    output << std::ifstream(Root / "run.out.txt").rdbuf();
    EXPECT_NE(output.str().find("run.script.json: /level: level number 4294967297 is outside 0 to 1000000"),
              std::string::npos)
        << output.str();
}

TEST_F(HeadlessRun, TheReadmeScriptedInputExampleWinsAsWritten)
{
    // The indented block that follows the "### Scripted input" heading.
    std::ifstream readme(VELMORA_SOURCE_DIR "/README.md");
    std::string line, script;
    bool inSection = false;
    while (std::getline(readme, line)) {
        // The heading switches collecting on, and lines indented by four spaces are gathered with
        // the indent cut off. Blank lines between heading and block are passed over because the
        // script is still empty; once it has text, the first line without the indent ends it, so a
        // bare blank line inside the example would cut it short.
        if (line.rfind("### Scripted input", 0) == 0)
            inSection = true;
        else if (inSection && line.rfind("    ", 0) == 0)
            script += line.substr(4) + "\n";
        else if (inSection && !script.empty())
            break;
    }
    ASSERT_FALSE(script.empty()) << "no example under \"### Scripted input\" in README.md";
    ASSERT_EQ(RunGame("", script), 0);
    EXPECT_EQ(Report["outcome"], "won") << Report["states"];
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
    std::stringstream output;
    output << std::ifstream(Root / "run.out.txt").rdbuf();
    // A run could be won although one of its presses did nothing, so the output is searched as
    // well as the outcome.
    EXPECT_EQ(output.str().find("press skipped"), std::string::npos) << output.str();
}

} // namespace
