// The rescue played from the real entry point (`velmora run --headless`) on the level built
// of the rope, door, coin and crate blueprints with the characters: an arrow through the
// rope frees the princess, who walks out of the door; an arrow into her loses the round.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class RescueRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-rescue-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        // The real assets with the rescue level as the only one of the collection.
        fs::copy(VELMORA_SOURCE_DIR "/assets", Root / "assets", fs::copy_options::recursive);
        std::ofstream(Root / "assets/config/levels.json")
            << R"({"type": "LevelsCollection", "Levels": ["levels/rescue_01.json"], "TutorialLevels": [],
                   "MirrorChance": 0})";
    }
    void TearDown() override
    {
        if (!HasFailure())
            fs::remove_all(Root);
        else
            std::cerr << "run kept in " << Root << "\n";
    }

    // Taps to start, then shoots once through `target`.
    json ShootAt(float x, float y)
    {
        std::ofstream(Root / "script.json") << R"({"events": [
            {"frame": 70, "type": "press", "control": "TTSButton"},
            {"frame": 90, "type": "aim", "at_world": [)"
                                            << x << ", " << y << R"(], "force": 1}]})";
        const std::string command = std::string(VELMORA_BINARY) + " run --headless --frames 700 --assets " +
                                    (Root / "assets").string() + " --data-dir " + (Root / "data").string() +
                                    " --script " + (Root / "script.json").string() + " --report " +
                                    (Root / "report.json").string() + " > " + (Root / "out.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(Root / "report.json");
        return in ? json::parse(in, nullptr, false) : json();
    }

    fs::path Root;
};

TEST_F(RescueRun, AnArrowThroughHerRopeSetsHerFreeToWalkOutOfTheDoor)
{
    const json report = ShootAt(1.5f, 5.9f);
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    EXPECT_EQ(report["outcome"], "won") << report["states"];
}

TEST_F(RescueRun, AnArrowIntoHerLosesTheRound)
{
    const json report = ShootAt(1.5f, 3.8f);
    ASSERT_TRUE(report.is_object());
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    EXPECT_EQ(report["outcome"], "lost") << report["states"];
}

} // namespace
