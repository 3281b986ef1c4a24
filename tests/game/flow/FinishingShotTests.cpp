// The finishing shot's clock through the real entry point: a head shot freezes the game for a
// moment and the arrow that cuts the princess free slows it, and neither leaves the game
// frozen or slowed (the round still plays out and is won in time).

#include "game/flow/FinishingShotSystem.h"
#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FinishingShotRun : public testsupport::GameRunTest {};

// level_04: a walker comes at the princess; the first arrow takes it in the head, the second
// cuts her rope.
const char* const HeadshotThenRope = R"({"level": 0, "events": [
  {"frame": 70, "type": "press", "control": "TTSButton"},
  {"frame": 90, "type": "aim", "at_world": [-4.5, 2.42]},
  {"frame": 160, "type": "aim", "at_world": [1.5, 4.29]},
  {"frame": 860, "type": "pointer_move"}]})";

TEST_F(FinishingShotRun, AHeadShotFreezesBrieflyAndTheFreeingArrowSlowsTimeOnce)
{
    const fs::path assets = Root / "assets";
    fs::copy(VELMORA_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    std::ofstream(assets / "config/levels.json")
        << R"({"type": "LevelsCollection", "Levels": ["levels/level_04.json"], "TutorialLevels": [], "MirrorChance": 0})";

    ASSERT_EQ(RunGame("--assets " + assets.string(), HeadshotThenRope), 0);
    ASSERT_TRUE(Report.is_object());
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
    EXPECT_EQ(Report["outcome"], "won") << Report["states"];
    const auto& slow = Report["slow_motion"];
    ASSERT_EQ(slow.size(), 2u) << slow;
    EXPECT_EQ(slow[0]["scale"], 0) << "the head shot's freeze comes first: " << slow;
    EXPECT_FLOAT_EQ(slow[1]["scale"].get<float>(), Modules::Velmora::FinishingShotSystem::SlowScale);
    // Released at frame 205 (aim at 160, held 45 frames): the slowdown is for the second arrow.
    EXPECT_GT(slow[1]["frame"].get<int>(), 205) << slow;
}

} // namespace
