// Putting the bow down, through the real entry point: a full draw brought back to the press
// point and let go there fires nothing; the same draw let go away from it fires.

#include "support/GameRunFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class DrawCancelRun : public testsupport::GameRunTest {
protected:
    int Releases() const
    {
        int n = 0;
        for (const auto& s : Report["sounds"])
            n += s["name"] == "bow_release";
        return n;
    }
};

TEST_F(DrawCancelRun, ADrawLetGoWhereItBeganFiresNothing)
{
    const json script = json::parse(R"({"level": 0, "events": [
        {"frame": 70, "type": "press", "control": "TTSButton"},
        {"frame": 90, "type": "pointer_down", "at": [0.5, 0.5]},
        {"frame": 95, "type": "pointer_move", "at": [0.4, 0.4]},
        {"frame": 130, "type": "pointer_move", "at": [0.505, 0.5]},
        {"frame": 135, "type": "pointer_up"},
        {"frame": 200, "type": "pointer_move"}]})");
    ASSERT_EQ(RunGame("", script.dump(), "cancel"), 0);
    ASSERT_TRUE(Report.is_object());
    EXPECT_TRUE(Report["errors"].empty()) << Report["errors"];
    EXPECT_EQ(Releases(), 0) << Report["sounds"];
    EXPECT_EQ(Report["outcome"], "none");

    // The same draw let go at the far end shoots.
    json shot = script;
    shot["events"][3]["at"] = {0.4, 0.4};
    ASSERT_EQ(RunGame("", shot.dump(), "shot"), 0);
    EXPECT_EQ(Releases(), 1) << Report["sounds"];
}

} // namespace
