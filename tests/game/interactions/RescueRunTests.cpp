// The rescue played from the real entry point (`velmora run --headless`) on the level built
// of the rope, door, coin and crate blueprints with the characters: an arrow through the
// rope frees the princess, who walks out of the door; an arrow into her loses the round.

#include "support/GameRunFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class RescueRun : public testsupport::GameRunTest {
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        // The real assets with the rescue level as the only one of the collection.
        fs::copy(VELMORA_SOURCE_DIR "/assets", Root / "assets", fs::copy_options::recursive);
        std::ofstream(Root / "assets/config/levels.json")
            << R"({"type": "LevelsCollection", "Levels": ["levels/rescue_01.json"], "TutorialLevels": [],
                   "MirrorChance": 0})";
    }

    // Taps to start, then shoots once through (x, y); returns the run's outcome.
    std::string ShootAt(float x, float y)
    {
        std::ostringstream script;
        script << R"({"events": [{"frame": 70, "type": "press", "control": "TTSButton"},
                     {"frame": 90, "type": "aim", "at_world": [)"
               << x << ", " << y << R"(], "force": 1}]})";
        EXPECT_EQ(RunGame("--frames 700 --assets " + (Root / "assets").string(), script.str()), 0);
        EXPECT_TRUE(Report.is_object());
        EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
        return Report.value("outcome", "");
    }
};

TEST_F(RescueRun, AnArrowThroughHerRopeSetsHerFreeToWalkOutOfTheDoor)
{
    EXPECT_EQ(ShootAt(1.5f, 5.9f), "won") << Report["states"];
}

TEST_F(RescueRun, AnArrowIntoHerLosesTheRound)
{
    EXPECT_EQ(ShootAt(1.5f, 3.8f), "lost") << Report["states"];
}

} // namespace
