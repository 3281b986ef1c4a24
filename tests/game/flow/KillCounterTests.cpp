// Kill streaks: kills within 3 seconds of each other build a streak whose message replaces a
// head shot's; a longer gap starts over.

#include "support/EngineFixture.h"

#include "ecs/Entity.h"
#include "ecs/Systems.h"
#include "engine/ui/Text.h"
#include "game/flow/KillCounterSystem.h"
#include "root/TimeService.h"
#include "root/components/KillComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/KillInfoPanel.h"

using namespace Modules::Velmora;

namespace {

// Runs the kill counter alone in a small system group, with a hand-set clock and a panel that
// writes to a text. FrameAt adds the frame's kills and head shots, sets the time and runs the
// group, after which the tests read the message or the counter's streak. The streak lives in the
// counter from one frame to the next, so the order and times of the FrameAt calls matter.
class KillCounter : public testsupport::EngineTest {
protected:
    KillCounter() : Group(World)
    {
        auto& object = Create("KillPanel");
        Message = &object.AddBehaviour<engine::ui::Text>();
        Panel = &object.AddBehaviour<UI::KillInfoPanel>();
        Panel->Text = Message;
        auto counter = std::make_unique<KillCounterSystem>(World);
        // The raw pointer is taken before the move, since the group owns the counter from then on.
        Counter = counter.get();
        Group.Add(std::move(counter));
        // Kills and head shots last one run; if they stayed, the next frame would count them
        // again.
        Group.OneFrame<Kill>().OneFrame<Systems::Headshot>();
        Group.Register(Clock);
        Group.Init();
    }
    // Kept out of the constructor so that a test can run frames before any panel exists.
    void ShowPanel() { World.Get<UI::KillInfoPanelComponent>(World.NewEntity()).View = Panel; }
    // One frame at game time `t` with that many kills and head shots.
    void FrameAt(float t, int kills, int headshots = 0)
    {
        for (int i = 0; i < kills; ++i)
            World.Get<Kill>(World.NewEntity());
        for (int i = 0; i < headshots; ++i)
            World.Get<Systems::Headshot>(World.NewEntity());
        // Cleared first, so an empty text afterwards means this frame wrote no message.
        Message->SetText("");
        Clock->Time = t;
        Group.Run();
    }

    // Declared before Group, which is built from it and must be destroyed first.
    ecs::World World;
    ecs::Systems Group;
    std::shared_ptr<TimeService> Clock = std::make_shared<TimeService>();
    engine::ui::Text* Message = nullptr;
    UI::KillInfoPanel* Panel = nullptr;
    KillCounterSystem* Counter = nullptr;
};


TEST_F(KillCounter, KillsWithinTheWindowBuildAStreakAndALongerGapStartsOver)
{
    ShowPanel();
    // The window runs from the latest kill: 2.9 and 5.8 each lie 2.9 seconds after the one before,
    // giving 2 and 3, while 8.9 comes 3.1 seconds later and starts again at 1. Two kills at 9.0 go
    // straight to 3, then come 4, 5 and, with three more, 8.
    const struct {
        float time;
        int kills;
        const char* message;
    } steps[] = {{0.0f, 1, ""}, {2.9f, 1, "DOUBLE KILL!"}, {5.8f, 1, "TRIPLE KILL!"}, {8.9f, 1, ""},
                 {9.0f, 2, "TRIPLE KILL!"}, {9.1f, 1, "ULTRA KILL!"}, {9.2f, 1, "MONSTER KILL!"},
                 {9.3f, 3, "GODLIKE!"}};
    for (const auto& step : steps) {
        FrameAt(step.time, step.kills);
        EXPECT_EQ(Message->GetText(), step.message) << "at " << step.time;
    }
}

TEST_F(KillCounter, TwoKillsByOneShotAreADoubleAtOnce)
{
    ShowPanel();
    FrameAt(1, 2);
    EXPECT_EQ(Message->GetText(), "DOUBLE KILL!");
}

TEST_F(KillCounter, AStreakMessageReplacesTheHeadShotOfItsFrame)
{
    ShowPanel();
    FrameAt(0, 1, 1);
    EXPECT_EQ(Message->GetText(), "HEADSHOT!");
    FrameAt(1, 1, 1);
    EXPECT_EQ(Message->GetText(), "DOUBLE KILL!");
    // No kill falls in this frame, so the head shot shows although the streak's window is still
    // open.
    FrameAt(1.5f, 0, 1);
    EXPECT_EQ(Message->GetText(), "HEADSHOT!");
}

TEST_F(KillCounter, NothingIsCountedWhileThereIsNoKillPanel)
{
    FrameAt(0, 1);
    FrameAt(1, 1);
    EXPECT_EQ(Counter->CurrentKills(), 0);
    ShowPanel();
    // The kills at 0 and 1 lie inside the window, so a result of 1 shows they weren't kept for
    // later.
    FrameAt(2, 1);
    EXPECT_EQ(Counter->CurrentKills(), 1);
    EXPECT_EQ(Message->GetText(), "");
}

} // namespace
