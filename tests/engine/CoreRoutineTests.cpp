// Frame routines: game, real and frame waits, nesting, and stopping with their owner.

#include "support/EngineFixture.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <stdexcept>

using namespace engine;
using testsupport::EngineTest;

namespace {

// A test behaviour whose coroutine members are the routines under test. Calling one only builds
// the Routine; StartRoutine runs the body, which leaves frame numbers in Resumed or a count in
// Ticks for the test to compare.
class Waiter : public Behaviour {
public:
    std::vector<uint64_t> Resumed; // frame numbers at which each wait ended
    int Ticks = 0;

    uint64_t Frame() { return GetEngine().GetTime().frameCount; }

    Routine GameSeconds(float s)
    {
        co_await WaitSeconds{s};
        Resumed.push_back(Frame());
    }
    Routine RealSeconds(float s)
    {
        co_await WaitRealSeconds{s};
        Resumed.push_back(Frame());
    }
    Routine EveryFrame()
    {
        // The loop has no exit, so this routine runs until something stops it. It counts before it
        // waits: the first tick falls inside StartRoutine, and after n further frames Ticks is n +
        // 1.
        for (;;) {
            ++Ticks;
            co_await WaitFrame{};
        }
    }
    Routine Sequence()
    {
        Resumed.push_back(Frame());
        // GameSeconds records its own frame too, so one Sequence leaves three entries: its start,
        // the end of the nested wait and the frame after that.
        co_await GameSeconds(0.5f); // runs to its end before the rest
        co_await WaitFrame{};
        Resumed.push_back(Frame());
    }
    // The routine keeps the reference across its waits, so the caller's bool must outlive it; in
    // return the condition sees a later change made by the test.
    Routine Until(const bool& flag)
    {
        co_await WaitUntil{[&] { return flag; }};
        Resumed.push_back(Frame());
    }
    Routine Throws()
    {
        co_await WaitFrame{};
        throw std::runtime_error("arrow missing");
    }
};

class CoreRoutine : public EngineTest {};


TEST_F(CoreRoutine, GameTimeWaitsFollowTheTimeScale)
{
    auto& w = CreateWith<Waiter>("w");
    Time().timeScale = 0.5f;
    RoutineHandle h = w.StartRoutine(w.GameSeconds(1.0f));
    EXPECT_TRUE(h.Running());
    Step(119);
    EXPECT_TRUE(w.Resumed.empty());
    Step();
    EXPECT_EQ(w.Resumed, std::vector<uint64_t>{120}); // 1 s of game time = 2 s of frames
    EXPECT_TRUE(h.Done());
}

TEST_F(CoreRoutine, RealTimeWaitsIgnoreTheTimeScale)
{
    auto& w = CreateWith<Waiter>("w");
    Time().timeScale = 0;
    w.StartRoutine(w.RealSeconds(0.5f));
    // With the scale at zero this wait gets no time and stays pending; the single entry 30 below
    // comes from the real-time wait, 0.5 s at 60 frames a second.
    w.StartRoutine(w.GameSeconds(0.1f));
    Step(30);
    EXPECT_EQ(w.Resumed, std::vector<uint64_t>{30});
    EXPECT_EQ(Time().time, 0.0f);
}

TEST_F(CoreRoutine, FrameWaitsNestingAndConditions)
{
    auto& w = CreateWith<Waiter>("w");
    w.StartRoutine(w.EveryFrame());
    EXPECT_EQ(w.Ticks, 1); // runs at once up to its first wait
    Step(3);
    EXPECT_EQ(w.Ticks, 4);

    // Waiting zero seconds still yields until the next frame.
    w.StartRoutine(w.GameSeconds(0));
    EXPECT_TRUE(w.Resumed.empty());
    Step();
    EXPECT_EQ(w.Resumed, std::vector<uint64_t>{4});

    w.Resumed.clear();
    RoutineHandle seq = w.StartRoutine(w.Sequence());
    Step(31); // 0.5 s at 60 fps ends on frame 34, then one more frame
    EXPECT_EQ(w.Resumed, (std::vector<uint64_t>{4, 34, 35}));
    EXPECT_TRUE(seq.Done());

    bool flag = false;
    w.Resumed.clear();
    w.StartRoutine(w.Until(flag));
    Step(5);
    EXPECT_TRUE(w.Resumed.empty());
    flag = true;
    Step();
    // 35 + 5 + 1 frames: the condition is found true in the first frame after the flag changes.
    EXPECT_EQ(w.Resumed, std::vector<uint64_t>{41});
}

TEST_F(CoreRoutine, StopsWithItsBehaviourOrObject)
{
    struct Case {
        const char* Name;
        std::function<void(Waiter&, SceneObject& parent)> Stop;
    };
    const Case cases[] = {
        {"disable behaviour", [](Waiter& w, SceneObject&) { w.SetEnabled(false); }},
        {"deactivate object", [](Waiter& w, SceneObject&) { w.GetSceneObject().SetActive(false); }},
        {"deactivate parent", [](Waiter&, SceneObject& parent) { parent.SetActive(false); }},
        {"destroy behaviour", [](Waiter& w, SceneObject&) { w.Destroy(); }},
        {"destroy parent", [](Waiter&, SceneObject& parent) { parent.Destroy(); }},
        {"stop all", [](Waiter& w, SceneObject&) { w.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SceneObject& parent = Create("parent");
        Ref<SceneObject> parentRef = parent;
        Waiter& w = Create("w", &parent).AddBehaviour<Waiter>();
        Ref<Waiter> ref = w;
        RoutineHandle h = w.StartRoutine(w.EveryFrame());
        Step();
        c.Stop(w, parent);
        Step(3);
        EXPECT_TRUE(h.Done()) << c.Name;
        // The Ref turns empty once the behaviour is destroyed, so the two destroy cases skip the
        // count. The 2 is one tick at the start and one in the Step before the stop.
        if (ref) {
            EXPECT_EQ(ref->Ticks, 2) << c.Name; // no tick after the stop
        }
        // Clears what the case left behind; the destruction is carried out in the Step, so the
        // next case starts empty.
        if (parentRef)
            parentRef->Destroy();
        Step();
    }
    EXPECT_EQ(Engine.Routines().Count(), 0u);

    // Re-enabling does not bring a stopped routine back; a new one can start.
    Waiter& w = CreateWith<Waiter>("w");
    RoutineHandle one = w.StartRoutine(w.EveryFrame());
    RoutineHandle two = w.StartRoutine(w.EveryFrame());
    w.StopRoutine(one);
    EXPECT_TRUE(one.Done());
    EXPECT_TRUE(two.Running());
    // No Step lies between these calls and the check: disabling ends the routine at once.
    w.SetEnabled(false);
    w.SetEnabled(true);
    EXPECT_TRUE(two.Done());
    EXPECT_TRUE(w.StartRoutine(w.EveryFrame()).Running());
}

TEST_F(CoreRoutine, InactiveOwnersAndFailuresAreReported)
{
    Waiter& w = CreateWith<Waiter>("w");
    w.SetEnabled(false);
    // The handle comes back already done, and Ticks stays 0 because not even the part before the
    // first wait runs.
    EXPECT_TRUE(w.StartRoutine(w.EveryFrame()).Done());
    EXPECT_TRUE(Log.Contains("routine not started: Waiter on 'w'"));
    EXPECT_EQ(w.Ticks, 0);

    w.SetEnabled(true);
    RoutineHandle h = w.StartRoutine(w.Throws());
    Step();
    EXPECT_TRUE(h.Done());
    EXPECT_TRUE(Log.Contains("a routine of Waiter on 'w' stopped on an exception: arrow missing"));
}

TEST_F(CoreRoutine, RoutineCanStopItselfAndStartOthers)
{
    struct Self : Behaviour {
        int After = 0;
        RoutineHandle Mine;
        Routine Run()
        {
            co_await WaitFrame{};
            SetEnabled(false); // stops this routine: it ends at its next wait
            // Still runs, since stopping does not cut off the body in mid-frame. The second
            // increment is not reached, which is why three frames leave After at 1.
            ++After;
            co_await WaitFrame{};
            ++After;
        }
    };
    Self& s = CreateWith<Self>("s");
    s.Mine = s.StartRoutine(s.Run());
    Step(3);
    EXPECT_EQ(s.After, 1);
    EXPECT_TRUE(s.Mine.Done());
}

} // namespace
