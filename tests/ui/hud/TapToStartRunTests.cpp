// A whole headless run of the game from its entry point, pressing the tap-to-start control
// by name as a player's script would, checked through the screens the run report lists.

#include "support/GameRunFixture.h"

#include <utility>
#include <vector>

namespace {
class TapToStartRun : public testsupport::GameRunTest {};

TEST_F(TapToStartRun, PressingTheControlStartsPlayAndAWinShowsSuccess)
{
    ASSERT_EQ(RunGame("--frames 200", R"({"events": [
      {"frame": 70, "type": "press", "control": "TTSButton"},
      {"frame": 100, "type": "key_down", "key": "space"},
      {"frame": 101, "type": "key_up", "key": "space"}]})"),
              0);
    ASSERT_TRUE(Report.is_object());

    // (frame, screen id) on layer 0.
    std::vector<std::pair<int, int>> screens;
    for (const auto& s : Report["screens"]) {
        EXPECT_EQ(s["layer"], 0);
        screens.emplace_back(s["frame"].get<int>(), s["id"].get<int>());
    }
    ASSERT_EQ(screens.size(), 3u) << Report.dump();
    EXPECT_EQ(screens[0].second, 0); // tap to start, once the level was in
    EXPECT_LT(screens[0].first, 70);
    EXPECT_EQ(screens[1], std::make_pair(70, 1)); // the play screen in the frame of the press
    EXPECT_EQ(screens[2].second, 2);
    EXPECT_TRUE(Report["stars"].is_number()) << "the success screen showed no stars";
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"].dump();
}

} // namespace
