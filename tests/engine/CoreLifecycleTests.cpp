// Behaviour lifecycle and the frame loop: callback order, objects made and destroyed
// during a frame, activation of hierarchies, built hierarchies, run-time additions.

#include "support/EngineFixture.h"

#include "engine/platform/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace engine;
using testsupport::EngineTest;
using testsupport::HeadlessEngine;

namespace {

using Journal = std::vector<std::string>;

// Writes "id:callback" for every lifecycle callback; optional hooks run in OnFrame.
class Recorder : public Behaviour {
public:
    // Keeps a reference to the journal, which therefore has to outlive the behaviour, including
    // its OnDisabled and OnDestroyed calls.
    Recorder(Journal& journal, std::string id) : _journal(journal), _id(std::move(id)) {}

    std::function<void(Recorder&)> FrameHook;
    std::function<void(Recorder&)> FirstHook;

    void OnCreated() override { Add("created"); }
    void OnEnabled() override { Add("enabled"); }
    void OnDisabled() override { Add("disabled"); }
    void OnFirstFrame() override
    {
        // The entry is written before the hook runs, so whatever the hook sets off appears after
        // it in the journal.
        Add("first");
        if (FirstHook)
            FirstHook(*this);
    }
    void OnFrame() override
    {
        // Written before the hook as well, so the entry is there even when the hook throws.
        Add("frame");
        if (FrameHook)
            FrameHook(*this);
    }
    void OnAfterUpdate() override { Add("after"); }
    void OnPhysicsStep() override { Add("physics"); }
    void OnDestroyed() override { Add("destroyed"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "paused" : "resumed"); }

    // Waits before it writes, so starting it adds no entry until a frame resumes it. It has no end
    // of its own; in the first test it stops when its object is destroyed.
    Routine Tick()
    {
        for (;;) {
            co_await WaitFrame{};
            Add("routine");
        }
    }

private:
    void Add(const char* what) { _journal.push_back(_id + ":" + what); }
    Journal& _journal;
    std::string _id;
};

// Writes the engine's stages into the same journal as the behaviours, so one comparison shows how
// the two interleave. AfterUpdate appears as "visibility", not under its own name.
class StageModule : public EngineModule {
public:
    explicit StageModule(Journal& journal) : _journal(journal) {}
    void BeginFrame() override { _journal.push_back("begin"); }
    void PhysicsStep(float) override { _journal.push_back("step"); }
    void Update(float) override { _journal.push_back("update"); }
    void AfterUpdate() override { _journal.push_back("visibility"); }
    void Render() override { _journal.push_back("render"); }
    void EndFrame() override { _journal.push_back("end"); }
    void ApplicationPause(bool paused) override { _journal.push_back(paused ? "module paused" : "module resumed"); }

private:
    Journal& _journal;
};

// All recorders of a test share one journal, so the expected lists check the order across objects
// and not just within one.
class LifecycleTest : public EngineTest {
protected:
    // The journal dies before the engine: send the shutdown callbacks while it exists.
    ~LifecycleTest() override { Scene().Clear(); }
    Journal J;
    // The id serves as both object name and journal prefix, which lets the log message about 'bad'
    // be matched as well.
    Recorder& Make(const std::string& id, SceneObject* parent = nullptr)
    {
        return Create(id, parent).AddBehaviour<Recorder>(J, id);
    }
    // Hands over the entries and leaves the journal empty, so each comparison covers only what
    // happened since the previous Take.
    Journal Take() { return std::exchange(J, {}); }
};


// Pins the full order of a frame, with and without a physics step, and the point at which a
// destroyed object leaves.
TEST_F(LifecycleTest, FrameRunsEveryStageInOrder)
{
    Engine.AddModule(std::make_shared<StageModule>(J));
    Recorder& a = Make("a");
    EXPECT_EQ(Take(), (Journal{"a:created", "a:enabled"}));
    a.StartRoutine(a.Tick());

    // 1/60 s is less than one 0.02 s physics step: no step in the first frame.
    Step();
    EXPECT_EQ(Take(), (Journal{"begin", "a:first", "a:frame", "a:routine", "update", "a:after", "visibility", "render", "end"}));

    // Destroy is asked for between frames, yet the object runs the whole next frame and goes just
    // before "end". That frame has a physics step because two frames of 1/60 s make about 0.033 s,
    // more than 0.02 s.
    a.GetSceneObject().Destroy();
    Step();
    EXPECT_EQ(Take(), (Journal{"begin", "a:physics", "step", "a:frame", "a:routine", "update", "a:after", "visibility", "render",
                               "a:disabled", "a:destroyed", "end"}));
}

TEST_F(LifecycleTest, ThePauseCallbackReachesActiveBehavioursThenModulesOncePerChange)
{
    Engine.AddModule(std::make_shared<StageModule>(J));
    Make("a");
    // Switched off after creation, so it must not appear in the pause entries. The Take below
    // discards its created, enabled and disabled entries.
    Make("off").GetSceneObject().SetActive(false);
    Take();
    Engine.SetApplicationPaused(true);
    // Repeating the current state must send nothing.
    Engine.SetApplicationPaused(true);
    EXPECT_TRUE(Engine.ApplicationPaused());
    Engine.SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Journal{"a:paused", "module paused", "a:resumed", "module resumed"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime)
{
    int steps = 0;
    float seenDelta = 0;
    // A local struct cannot use the test's variables directly, so it gets pointers. They are
    // uninitialised until the test fills them in, which has to happen before the first Step.
    struct Stepper : Behaviour {
        int* Steps;
        float* Delta;
        void OnPhysicsStep() override
        {
            ++*Steps;
            *Delta = GetEngine().GetTime().deltaTime;
        }
    };
    auto& s = CreateWith<Stepper>("stepper");
    s.Steps = &steps;
    s.Delta = &seenDelta;

    // 60 frames of 1/60 s make 1 s, and 1 s / 0.02 s gives 50 steps.
    Step(60);
    EXPECT_EQ(steps, 50);
    // During a physics step deltaTime holds the fixed step, not the frame's delta.
    EXPECT_FLOAT_EQ(seenDelta, 0.02f);
    EXPECT_NEAR(Time().time, 1.0f, 1e-5);
    EXPECT_NEAR(Time().deltaTime, 1.0f / 60, 1e-6); // restored after the steps

    // At half speed the next second of real time adds 0.5 s of game time: 25 steps, with time at
    // 1.5 and unscaledTime at 2.0.
    Time().timeScale = 0.5f;
    steps = 0;
    Step(60);
    EXPECT_EQ(steps, 25);
    EXPECT_NEAR(Time().time, 1.5f, 1e-5);
    EXPECT_NEAR(Time().unscaledTime, 2.0f, 1e-5);

    // With the scale at zero the frames still run and count (60 + 60 + 10 = 130), but game time
    // stands still and no step is due.
    Time().timeScale = 0;
    steps = 0;
    Step(10);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Time().frameCount, 130u);
}

TEST(CoreFrameClock, RealClockIsClampedByMaximumDelta)
{
    HeadlessEngine h;
    double now = 100;
    // The lambda captures by reference, so changing now moves the engine's clock.
    h.Engine.SetClock([&] { return now; });
    h.Step(); // first frame uses the nominal delta
    now += 2.0; // a long stall
    h.Step();
    // The unscaled delta keeps the full 2 s stall while deltaTime is cut to 0.333.
    EXPECT_FLOAT_EQ(h.Time().unscaledDeltaTime, 2.0f);
    EXPECT_FLOAT_EQ(h.Time().deltaTime, 0.333f);
    now += 0.01;
    h.Step();
    // The time cut off is dropped, not carried over: the next delta is the plain 0.01 s.
    EXPECT_NEAR(h.Time().deltaTime, 0.01f, 1e-6);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartInTheNext)
{
    Recorder& spawner = Make("spawner");
    Step();
    Take();
    Recorder* spawned = nullptr;
    // The check on spawned keeps this to one new object; without it the hook would make another in
    // each later frame.
    spawner.FrameHook = [&](Recorder&) {
        if (!spawned)
            spawned = &Make("new");
    };
    Step(); // the spawned behaviour is created and enabled at once, but gets no frame calls yet
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(Take(), (Journal{"spawner:physics", "spawner:frame", "new:created", "new:enabled", "spawner:after"}));
    Step(); // it starts before its first physics step
    EXPECT_EQ(Take(), (Journal{"new:first", "spawner:physics", "new:physics", "spawner:frame", "new:frame", "spawner:after",
                               "new:after"}));
}

TEST_F(LifecycleTest, DestroyedDuringAFrameLivesUntilItsEnd)
{
    Recorder& victim = Make("victim");
    Recorder& killer = Make("killer");
    // Created after the killer, so its frame callbacks come after the killer's although its parent
    // comes first.
    SceneObject& child = Create("child", &victim.GetSceneObject());
    Recorder& childRec = child.AddBehaviour<Recorder>(J, "child");
    Ref<SceneObject> victimRef = victim.GetSceneObject();
    Ref<Transform> childTransform = child.GetTransform();
    Ref<Recorder> childRef = childRec;
    Step();
    Take();

    bool aliveAfterUpdate = false;
    // Runs in the middle of the frame, after the victim's OnFrame and before the child's, and both
    // still get OnAfterUpdate.
    killer.FrameHook = [&](Recorder&) {
        victimRef->Destroy();
        victimRef->Destroy(); // twice: still one destroyed callback
        aliveAfterUpdate = victimRef.IsAlive();
    };
    Step();
    EXPECT_TRUE(aliveAfterUpdate);
    // The victim still ran its own frame callbacks; the child dies with it.
    EXPECT_EQ(Take(), (Journal{"victim:physics", "killer:physics", "child:physics", "victim:frame", "killer:frame", "child:frame",
                               "victim:after", "killer:after", "child:after", "victim:disabled", "child:disabled",
                               "victim:destroyed", "child:destroyed"}));
    // Both objects get disabled before either gets destroyed, and only then do the references to
    // them turn false.
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    // A reference whose target has died is not empty; that tells it apart from one that was never
    // set.
    EXPECT_FALSE(childRef.IsEmpty());
    EXPECT_EQ(Scene().Find("victim"), nullptr);
    // Only the killer is left, since the child went with its parent.
    EXPECT_EQ(Scene().ObjectCount(), 1u);
    // The hook dereferences victimRef, which is dead by now, so it has to be cleared before the
    // next Step.
    killer.FrameHook = nullptr;
    Step();
    EXPECT_EQ(Take(), (Journal{"killer:physics", "killer:frame", "killer:after"}));
}

TEST_F(LifecycleTest, DestroyingOneBehaviourKeepsItsObject)
{
    Recorder& a = Make("a");
    Recorder& b = a.GetSceneObject().AddBehaviour<Recorder>(J, "b");
    Ref<Recorder> aRef = a;
    Step();
    Take();
    // Removes only this behaviour, at the end of the next frame; b and the shared object stay.
    a.Destroy();
    Step();
    EXPECT_EQ(Take(), (Journal{"a:physics", "b:physics", "a:frame", "b:frame", "a:after", "b:after", "a:disabled", "a:destroyed"}));
    EXPECT_FALSE(aRef);
    ASSERT_EQ(b.GetSceneObject().Behaviours().size(), 1u);
    EXPECT_EQ(b.GetSceneObject().GetBehaviour<Recorder>(), &b);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheHierarchy)
{
    Recorder& parent = Make("parent");
    Recorder& child = Make("child", &parent.GetSceneObject());
    Step();
    Take();

    // The disabled callbacks are sent inside SetActive, parent first, without waiting for a frame.
    parent.GetSceneObject().SetActive(false);
    EXPECT_EQ(Take(), (Journal{"parent:disabled", "child:disabled"}));
    // The child's own flag is untouched; only the state derived from its parents changes.
    EXPECT_TRUE(child.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(child.IsActiveAndEnabled());
    Step();
    EXPECT_EQ(Take(), Journal{});

    // Disabling the child itself while hidden sends nothing; it stays off on reactivation.
    child.SetEnabled(false);
    parent.GetSceneObject().SetActive(true);
    EXPECT_EQ(Take(), (Journal{"parent:enabled"}));
    child.SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"child:enabled"}));

    // Moving an active object under an inactive parent hides it too.
    SceneObject& hidden = Create("hidden");
    hidden.SetActive(false);
    // The move itself sends the callback, since it changes whether the child is active in the
    // hierarchy.
    child.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_EQ(Take(), (Journal{"child:disabled"}));
}

TEST_F(LifecycleTest, BehavioursOfInactiveObjectsAreCreatedOnFirstActivation)
{
    SceneObject& o = Create("o");
    // Has to come before AddBehaviour: on an active object the behaviour would be created and
    // enabled at once.
    o.SetActive(false);
    o.AddBehaviour<Recorder>(J, "r");
    Step();
    EXPECT_EQ(Take(), Journal{});
    o.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r:created", "r:enabled"}));
    // Created is sent once in a behaviour's life; later switches give only disabled and enabled.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"r:disabled", "r:enabled"}));
    Step();
    // The first-frame callback comes before the physics step of the same frame.
    EXPECT_EQ(Take(), (Journal{"r:first", "r:physics", "r:frame", "r:after"}));

    // An object that never became active gets no destroyed callback either.
    SceneObject& never = Create("never");
    never.SetActive(false);
    never.AddBehaviour<Recorder>(J, "n");
    never.Destroy();
    Step();
    EXPECT_EQ(Take(), (Journal{"r:physics", "r:frame", "r:after"}));
}

// Frames in which nothing waits to start skip the first-frame pass; whatever is switched on
// from then on must still start at the next pass, wherever it sits in the scene.
TEST_F(LifecycleTest, SwitchedOnAnyTimeStartsAtTheNextFirstFramePass)
{
    // Creation order matters here: earlier, then starter, then later. Which first-frame pass picks
    // up an object depends on whether it sits before or after the starter.
    SceneObject& dormant = Create("dormant");
    dormant.SetActive(false);
    dormant.AddBehaviour<Recorder>(J, "d");
    SceneObject& earlier = Create("earlier");
    earlier.SetActive(false);
    earlier.AddBehaviour<Recorder>(J, "e");
    Recorder& starter = Make("s");
    SceneObject& later = Create("later");
    later.SetActive(false);
    later.AddBehaviour<Recorder>(J, "l");
    Take();

    // From a first-frame callback: the later one starts in the same pass, the earlier one in
    // the frame's second pass (after the physics steps), both before their first frame call.
    starter.FirstHook = [&](Recorder&) {
        earlier.SetActive(true);
        later.SetActive(true);
    };
    Step();
    EXPECT_EQ(Take(), (Journal{"s:first", "e:created", "e:enabled", "l:created", "l:enabled", "l:first", "e:first", "e:frame",
                               "s:frame", "l:frame", "e:after", "s:after", "l:after"}));

    // After quiet frames, from a frame callback: it starts at the next frame's first pass.
    Step(3);
    Take();
    starter.FrameHook = [&](Recorder& self) {
        self.FrameHook = nullptr;
        dormant.SetActive(true);
    };
    Step();
    const Journal switched = Take();
    // Searches for single entries instead of comparing the list, so it does not matter which
    // frames contain a physics step.
    EXPECT_NE(std::find(switched.begin(), switched.end(), "d:enabled"), switched.end());
    EXPECT_EQ(std::find(switched.begin(), switched.end(), "d:first"), switched.end());
    Step();
    const Journal next = Take();
    ASSERT_FALSE(next.empty());
    // The first pass comes before physics and frame callbacks, so this has to be the very first
    // entry of the frame.
    EXPECT_EQ(next.front(), "d:first");
}

TEST_F(LifecycleTest, FinishBuildCreatesThenEnablesTheHierarchy)
{
    // Objects made this way hold back their callbacks until FinishBuild, so a hierarchy can be put
    // together without any behaviour running.
    SceneObject& root = Scene().CreateBuildingObject("root");
    SceneObject& child = Scene().CreateBuildingObject("child", &root.GetTransform());
    SceneObject& hidden = Scene().CreateBuildingObject("hidden", &root.GetTransform());
    // Inactive at the end of the build, so its behaviour gets neither callback until it is
    // switched on at the end of the test.
    hidden.SetActive(false);
    root.AddBehaviour<Recorder>(J, "a");
    // A disabled behaviour on an active object is still created; it only misses the enabled
    // callback.
    root.AddBehaviour<Recorder>(J, "b").SetEnabled(false);
    child.AddBehaviour<Recorder>(J, "c");
    hidden.AddBehaviour<Recorder>(J, "h");
    // A child added mid-build joins the build.
    Scene().CreateObject("late", &child.GetTransform()).AddBehaviour<Recorder>(J, "late");
    EXPECT_EQ(Take(), Journal{});

    // Works in two passes over the hierarchy, all created and then all enabled, so an OnEnabled
    // can rely on every active neighbour having had its OnCreated.
    Scene().FinishBuild(root);
    EXPECT_EQ(Take(), (Journal{"a:created", "b:created", "c:created", "late:created", "a:enabled", "c:enabled", "late:enabled"}));

    // Run-time additions to a built object get both callbacks at once.
    child.AddBehaviour<Recorder>(J, "added");
    EXPECT_EQ(Take(), (Journal{"added:created", "added:enabled"}));
    hidden.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"h:created", "h:enabled"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn)
{
    Recorder& bad = Make("bad");
    Make("good");
    // An exception ends only the callback that threw: good still gets its OnFrame, and bad itself
    // still gets OnAfterUpdate in the same frame.
    bad.FrameHook = [](Recorder&) { throw std::runtime_error("boom"); };
    Take();
    Step();
    EXPECT_EQ(Take(), (Journal{"bad:first", "good:first", "bad:frame", "good:frame", "bad:after", "good:after"}));
    // The message carries the behaviour's type, the callback, the object's name and the exception
    // text.
    EXPECT_TRUE(Log.Contains("Recorder.OnFrame on 'bad' threw: boom"));
}

TEST(CoreEngine, CurrentServicesAndModules)
{
    // Holds only while no other engine is alive, so an engine left over from another test would
    // make this fail.
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        HeadlessEngine outer;
        EXPECT_EQ(Engine::Current(), &outer.Engine);
        {
            // The newest engine becomes the current one, and destroying it makes the outer one
            // current again.
            HeadlessEngine inner;
            EXPECT_EQ(Engine::Current(), &inner.Engine);
        }
        EXPECT_EQ(Engine::Current(), &outer.Engine);

        Engine& e = outer.Engine;
        // The engine's own time and scene can also be reached as services, and are the same
        // objects, not copies.
        EXPECT_EQ(&e.Service<Time>(), &e.GetTime());
        EXPECT_EQ(&e.Service<Scene>(), &e.GetScene());
        struct Counter {
            int Value = 0;
        };
        // TryService answers null for a type that was not registered, where Service treats it as
        // an error.
        EXPECT_EQ(e.TryService<Counter>(), nullptr);
#ifdef NDEBUG // debug builds stop on it instead (CoreWiringFaultTests.cpp)
        EXPECT_THROW(e.Service<Counter>(), std::logic_error);
        EXPECT_TRUE(outer.Log.Contains("is not registered"));
#endif
        e.SetService(std::make_shared<Counter>(Counter{1}));
        e.SetService(std::make_shared<Counter>(Counter{2})); // replaces
        EXPECT_EQ(e.Service<Counter>().Value, 2);

        // Modules are found by interface too: the headless engine brings an IPresentation, while
        // no StageModule was added to it.
        EXPECT_NE(e.Module<IPresentation>(), nullptr);
        EXPECT_EQ(e.Module<StageModule>(), nullptr);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(CoreEngine, ShutdownSendsDisabledAndDestroyedWhileServicesExist)
{
    // Declared outside the engine's scope, because the destroyed callback writes to it while the
    // engine shuts down.
    Journal j;
    struct Physics {
        int Bodies = 1;
    };
    struct Body : Behaviour {
        Journal* J;
        void OnDestroyed() override
        {
            // Unregisters itself from a service, as colliders do.
            GetEngine().Service<Physics>().Bodies--;
            J->push_back("destroyed");
        }
    };
    // The test keeps its own share of the service, so Bodies can still be read after the engine is
    // gone.
    auto physics = std::make_shared<Physics>();
    {
        // Leaving this scope shuts the engine down. The body's OnDestroyed looks up Physics at
        // that point, so services must outlast the scene's behaviours.
        HeadlessEngine h;
        h.Engine.SetService(physics);
        h.CreateWith<Body>("body").J = &j;
        h.Step();
    }
    EXPECT_EQ(j, Journal{"destroyed"});
    EXPECT_EQ(physics->Bodies, 0);
}

TEST(CoreEngine, RunStopsWhenQuitIsRequested)
{
    HeadlessEngine h;
    struct Quitter : Behaviour {
        void OnFrame() override
        {
            if (GetEngine().GetTime().frameCount == 3)
                GetEngine().RequestQuit();
        }
    };
    h.CreateWith<Quitter>("q");
    h.Engine.Run(100);
    EXPECT_TRUE(h.Engine.QuitRequested());
    // The count stays at 3, so no further frame starts after the one that asked to quit.
    EXPECT_EQ(h.Time().frameCount, 3u);
}

} // namespace
