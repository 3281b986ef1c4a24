// A whole headless run of the game from its entry point, pressing the tap-to-start control
// by name as a player's script would, checked through the screens the run report lists.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(TapToStartRun, PressingTheControlStartsPlayAndAWinShowsSuccess)
{
    std::string pattern = (fs::temp_directory_path() / "velmora-screens-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    std::ofstream(root / "script.json") << R"({"events": [
      {"frame": 70, "type": "press", "control": "TTSButton"},
      {"frame": 100, "type": "key_down", "key": "space"},
      {"frame": 101, "type": "key_up", "key": "space"}]})";
    const std::string command = std::string(VELMORA_BINARY) + " run --headless --frames 200 --data-dir " +
                                (root / "data").string() + " --script " + (root / "script.json").string() +
                                " --report " + (root / "report.json").string() + " > " + (root / "out.txt").string() +
                                " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(root / "report.json");
    const auto report = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(root);
    ASSERT_TRUE(report.is_object());

    // (frame, screen id) on layer 0.
    std::vector<std::pair<int, int>> screens;
    for (const auto& s : report["screens"]) {
        EXPECT_EQ(s["layer"], 0);
        screens.emplace_back(s["frame"].get<int>(), s["id"].get<int>());
    }
    ASSERT_EQ(screens.size(), 3u) << report.dump();
    EXPECT_EQ(screens[0].second, 0); // tap to start, once the level was in
    EXPECT_LT(screens[0].first, 70);
    EXPECT_EQ(screens[1], std::make_pair(70, 1)); // the play screen in the frame of the press
    EXPECT_EQ(screens[2].second, 2);
    EXPECT_TRUE(report["stars"].is_number()) << "the success screen showed no stars";
    EXPECT_TRUE(report["errors"].empty()) << report["errors"].dump();
}
