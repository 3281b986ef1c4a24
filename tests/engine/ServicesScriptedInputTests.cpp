// Scripted input: positions as screen fractions or pixels, kept positions, presses of
// named controls, and one line per problem in a bad script.

#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/ScriptedInput.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// One frame's pointer state, read after the script has fed the input. Down and Up are true only in
// the frame of the press or release, so both can be true while Held is false.
struct Frame {
    bool Down, Held, Up;
    Vec2 At;
};

// Runs the script frame by frame the way the engine does: Input starts the frame,
// then the script feeds it.
std::vector<Frame> Play(ScriptedInput& script, Input& input, int frames)
{
    std::vector<Frame> out;
    for (int f = 0; f < frames; ++f) {
        input.BeginFrame();
        script.BeginFrame();
        // Sampled inside the loop because the down and up flags last one frame: frame 8 of the
        // first test sees nothing of what frame 7 set.
        out.push_back({input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.PointerPosition()});
    }
    return out;
}

} // namespace

TEST(ServicesScriptedInput, PointerPositionsKeysAndPresses)
{
    auto input = std::make_shared<Input>();
    // Fractions are scaled by this size: [0.5, 0.25] of 1000 by 500 is the pixel (500, 125).
    input->SetScreenSize({1000, 500});
    // The release on frame 5 is listed before the press on frame 2, yet each must act on its own
    // frame, so the list need not be sorted.
    auto script = ScriptedInput::FromText(R"({
        "level": 3,
        "events": [
            {"frame": 5, "type": "pointer_up"},
            {"frame": 2, "type": "pointer_down", "at": [0.5, 0.25]},
            {"frame": 3, "type": "pointer_move", "px": [100, 40]},
            {"frame": 4, "type": "key_down", "key": "Space"},
            {"frame": 5, "type": "key_up", "key": "space"},
            {"frame": 7, "type": "pointer_down"},
            {"frame": 7, "type": "pointer_up"},
            {"frame": 9, "type": "press", "control": "TTSButton"},
            {"frame": 12, "type": "press", "control": "Missing"}
        ]})", "replays/test.json", input);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Level(), 3);
    // The last event is the press on frame 12. A press takes one more frame for its release, so
    // the script ends at 13, even though that control turns out to be unknown.
    EXPECT_EQ(script->LastFrame(), 13);

    // Set after parsing, since names are looked up while the script plays. An empty result means
    // there is no such control.
    script->ControlLocator = [](const std::string& name) -> std::optional<Vec2> {
        if (name == "TTSButton")
            return Vec2(640, 80);
        return std::nullopt;
    };
    std::vector<bool> spaceDown, spaceHeld, spaceUp;
    // Capture starts after parsing, so the single line counted below comes from playing.
    LogCapture log;
    std::vector<Frame> f;
    // One frame per call, because Play returns pointer state only and the key state must be read
    // before the next frame. Fourteen frames, 0 to 13, reach LastFrame().
    for (int i = 0; i < 14; ++i) {
        auto one = Play(*script, *input, 1);
        f.push_back(one[0]);
        spaceDown.push_back(input->GetKeyDown(Key::Space));
        spaceHeld.push_back(input->GetKey(Key::Space));
        spaceUp.push_back(input->GetKeyUp(Key::Space));
    }
    // Down at a fraction of the screen, bottom-left origin.
    EXPECT_TRUE(f[2].Down && f[2].Held && !f[2].Up);
    EXPECT_EQ(f[2].At, Vec2(500, 125));
    // Held while it moves in pixels, up where it was.
    EXPECT_TRUE(!f[3].Down && f[3].Held);
    // Pixels are taken as they stand, with no scaling by the screen size.
    EXPECT_EQ(f[3].At, Vec2(100, 40));
    EXPECT_TRUE(f[5].Up && !f[5].Held);
    EXPECT_EQ(f[5].At, Vec2(100, 40));
    // Down and up in one frame: both facts, not held; the last position kept.
    EXPECT_TRUE(f[7].Down && f[7].Up && !f[7].Held);
    EXPECT_EQ(f[7].At, Vec2(100, 40));
    EXPECT_FALSE(f[8].Down || f[8].Held || f[8].Up);
    // A press: down at the control's centre, up on the next frame.
    EXPECT_TRUE(f[9].Down && f[9].Held);
    EXPECT_EQ(f[9].At, Vec2(640, 80));
    EXPECT_TRUE(f[10].Up && !f[10].Held && !f[10].Down);
    // An unknown control: one line, nothing pressed.
    EXPECT_FALSE(f[12].Down || f[13].Up);
    // Exactly one line also means that the release due on frame 13 does not complain a second
    // time.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("replays/test.json: /events/8: control \"Missing\""));
    EXPECT_TRUE(script->Finished());

    // Index is the frame. "Space" goes down on 4 and "space" comes up on 5, so the case of a key
    // name does not matter, and the frame of the release no longer counts as held.
    EXPECT_EQ(spaceDown, std::vector<bool>({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(spaceHeld, std::vector<bool>({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(spaceUp, std::vector<bool>({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ServicesScriptedInput, BadScriptsGiveOneLineWithFileAndPointer)
{
    struct Case {
        const char* Text;
        const char* Where;
    };
    // Each Where holds the file name and the path to the bad value, counting events from 0. A
    // missing key is reported at the path it would have had. Entries that end in a colon fix only
    // the place and leave the wording free.
    const Case cases[] = {
        {R"({"events": [)", "bad.json: /: malformed JSON at line 1"},
        {R"([1, 2])", "bad.json: /: expected an object"},
        {R"({"level": 1})", "bad.json: /events: missing"},
        {R"({"events": [], "speed": 2})", "bad.json: /speed: unknown key"},
        {R"({"events": [], "level": "three"})", "bad.json: /level:"},
        {R"({"events": [{"frame": 1, "type": "pointer_down"}, {"frame": 2, "type": "tap"}]})", "bad.json: /events/1/type:"},
        {R"({"events": [{"type": "pointer_up"}]})", "bad.json: /events/0/frame: missing"},
        {R"({"events": [{"frame": -4, "type": "pointer_up"}]})", "bad.json: /events/0/frame:"},
        {R"({"events": [{"frame": 1, "type": "pointer_down", "at": [0.5]}]})", "bad.json: /events/0/at:"},
        {R"({"events": [{"frame": 1, "type": "pointer_down", "at": [0, 0], "px": [1, 1]}]})", "bad.json: /events/0/px:"},
        {R"({"events": [{"frame": 1, "type": "key_down", "key": "hyper"}]})", "bad.json: /events/0/key: unknown key name"},
        {R"({"events": [{"frame": 1, "type": "key_down"}]})", "bad.json: /events/0/key: missing"},
        {R"({"events": [{"frame": 1, "type": "key_down", "key": "a", "at": [0, 0]}]})", "bad.json: /events/0/at:"},
        {R"({"events": [{"frame": 1, "type": "press"}]})", "bad.json: /events/0/control: missing"},
        {R"({"events": [{"frame": 1, "type": "pointer_up", "button": 1}]})", "bad.json: /events/0/button: unknown key"},
    };
    auto input = std::make_shared<Input>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // A fresh capture for each case, so the count of one belongs to this script alone.
        LogCapture log;
        EXPECT_EQ(ScriptedInput::FromText(c.Text, "bad.json", input), nullptr);
        // Must stop the test here: the next check reads Lines()[0] for its message, which needs at
        // least one line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.Where)) << log.Lines()[0].Text;
    }
    LogCapture log;
    EXPECT_EQ(ScriptedInput::FromFile("/nonexistent/solution.json", input), nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/solution.json"));
}
