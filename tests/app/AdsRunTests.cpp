// Interstitials in a whole run of the game: rounds in a row from level number 3 (the fourth
// level), each won at once with the space key and followed by the next level. None comes
// before the fifth level; the first eligible level shows nothing, the next one shows an
// interstitial, and no load in the two minutes of play after it closed shows another. The
// banner steps aside for the success panel.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using nlohmann::json;

class AdsRun : public testsupport::GameRunTest {};

std::vector<int> FramesOf(const json& ads, const std::string& event)
{
    std::vector<int> frames;
    for (const auto& a : ads)
        if (a["event"] == event) {
            EXPECT_EQ(a["provider"], "MediationAdsProvider") << a;
            frames.push_back(a["frame"]);
        }
    return frames;
}

TEST_F(AdsRun, InterstitialsArePacedBetweenLevels)
{
    json events = json::array();
    constexpr int Rounds = 9;
    for (int round = 0; round < Rounds; ++round) {
        const int start = round * 400;
        events.push_back({{"frame", start + 70}, {"type", "press"}, {"control", "TTSButton"}});
        events.push_back({{"frame", start + 100}, {"type", "key_down"}, {"key", "space"}});
        events.push_back({{"frame", start + 101}, {"type", "key_up"}, {"key", "space"}});
        events.push_back({{"frame", start + 160}, {"type", "press"}, {"control", "NextButton"}});
    }
    ASSERT_EQ(RunGame("", json{{"level", 3}, {"events", events}}.dump()), 0);
    ASSERT_TRUE(Report.is_object());
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
    const json& ads = Report["ads"];

    // Levels 3 to 12 are loaded; every load is offered an interstitial.
    std::vector<int> loads;
    for (const auto& s : Report["states"])
        if (s["state"] == "NextLevelState")
            loads.push_back(s["frame"]);
    ASSERT_EQ(loads.size(), size_t(Rounds + 1)) << Report["states"];

    const std::vector<int> requests = FramesOf(ads, "interstitial_request");
    const std::vector<int> shown = FramesOf(ads, "interstitial_shown");
    const std::vector<int> closed = FramesOf(ads, "interstitial_closed");
    // Level 3 at start: too early; level 4: ignored; level 5: shown; every later load comes
    // within 120 s of its close and shows nothing.
    ASSERT_FALSE(closed.empty()) << ads;
    const std::vector<int> expected{loads[2]};
    ASSERT_LT(loads.back() - closed[0], 120 * 60) << "the run outlasts the delay";
    EXPECT_EQ(requests, expected) << ads;
    EXPECT_EQ(shown, expected) << ads;
    for (size_t i = 0; i < closed.size(); ++i)
        EXPECT_GE(closed[i] - shown[i], 180) << "closed before its countdown";

    // Every round still ends: the script's presses were not eaten by an advertisement.
    int won = 0;
    for (const auto& s : Report["states"])
        won += s["state"] == "RoundCompletedState";
    EXPECT_EQ(won, Rounds);

    // The banner is asked for at start and shown once it has loaded; the success panel hides
    // it while it is up (its content's onShow / onHide calls), each win in the frame it shows.
    EXPECT_EQ(FramesOf(ads, "banner_load").size(), 1u);
    std::vector<int> success;
    for (const auto& s : Report["screens"])
        if (s["id"] == 2)
            success.push_back(s["frame"]);
    const std::vector<int> hidden = FramesOf(ads, "banner_hidden"), shownAgain = FramesOf(ads, "banner_shown");
    EXPECT_EQ(hidden, success) << ads;
    ASSERT_EQ(shownAgain.size(), success.size() + 1) << ads;
    for (size_t i = 0; i < success.size(); ++i)
        EXPECT_GT(shownAgain[i + 1], success[i]) << "shown again only once the panel went";
}

} // namespace
