// Tweens: targets reached, loops, punch, whole turns, kill and complete, paths with
// waypoint callbacks, pause, dead targets, and the module inside a running engine.

#include "support/EngineFixture.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/graphics/Material.h"
#include "engine/animation/PathAnimation.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

#include <glm/gtx/string_cast.hpp>

using namespace engine;

namespace {

::testing::AssertionResult Roughly(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f)
{
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(actual) << " != " << glm::to_string(expected);
}

class ServicesTweens : public ::testing::Test {
protected:
    Scene scene;
    Time time;
    Tweens tweens{time};

    Transform& Make(const char* name = "t") { return scene.CreateObject(name).GetTransform(); }
    // n frames of dt seconds.
    void Run(int frames, float dt = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
            tweens.Advance(dt, dt);
    }
};


TEST_F(ServicesTweens, MoveReachesTargetAfterDelayAndCompletesOnce)
{
    Transform& t = Make();
    t.SetPosition({1, 0, 0});
    int completed = 0;
    TweenHandle h = tweens.Move(t, {3, 2, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tweens.IsTweening(t));
    Run(5); // the delay
    EXPECT_TRUE(Roughly(t.Position(), {1, 0, 0}));
    Run(5);
    EXPECT_TRUE(Roughly(t.Position(), {2, 1, 0})); // halfway, linear
    // One second at 60 frames per second ends on the last frame, not one late.
    for (int i = 0; i < 30; ++i)
        tweens.Advance(1.0f / 60, 1.0f / 60);
    EXPECT_TRUE(Roughly(t.Position(), {3, 2, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(tweens.IsTweening(t));
    Run(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(ServicesTweens, YoyoAndIncrementalLoops)
{
    Transform& yoyo = Make("yoyo");
    Transform& inc = Make("inc");
    int yoyoSteps = 0;
    tweens.LocalMove(yoyo, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++yoyoSteps; });
    tweens.MoveBy(inc, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Run(15);
    EXPECT_TRUE(Roughly(yoyo.LocalPosition(), {1, 0, 0})); // on the way back
    EXPECT_TRUE(Roughly(inc.Position(), {1.5f, 0, 0}));    // continuing from the first loop's end
    EXPECT_EQ(yoyoSteps, 1);
    Run(16);
    EXPECT_TRUE(Roughly(yoyo.LocalPosition(), {0, 0, 0}));
    EXPECT_TRUE(Roughly(inc.Position(), {3, 0, 0}));
    EXPECT_EQ(yoyoSteps, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // Restart loops jump back to the start value.
    Transform& restart = Make("restart");
    TweenHandle forever = tweens.Scale(restart, 3.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Run(25);
    EXPECT_TRUE(Roughly(restart.LocalScale(), Vec3(2)));
    EXPECT_EQ(forever.CompletedLoops(), 2);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(ServicesTweens, PunchScaleSwingsAndReturnsToStart)
{
    struct Case {
        float Elasticity;
        float MinBelowStart; // how far below the start scale it may go
    };
    for (Case c : {Case{1, -0.1f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.Elasticity);
        Transform& t = Make();
        t.SetLocalScale(Vec3(2));
        tweens.PunchScale(t, Vec3(0.5f), 0.33f, 10, c.Elasticity);
        float highest = 2, lowest = 2;
        for (int i = 0; i < 30; ++i) {
            tweens.Advance(1.0f / 120, 1.0f / 120);
            highest = std::max(highest, t.LocalScale().x);
            lowest = std::min(lowest, t.LocalScale().x);
            EXPECT_FLOAT_EQ(t.LocalScale().x, t.LocalScale().y);
        }
        EXPECT_GT(highest, 2.3f);
        EXPECT_LE(highest, 2.5f + 1e-4f);
        if (c.Elasticity > 0)
            EXPECT_LT(lowest, 2 + c.MinBelowStart);
        else
            EXPECT_GE(lowest, 2.0f - 1e-5f);
        tweens.Advance(0.1f, 0.1f);
        EXPECT_TRUE(Roughly(t.LocalScale(), Vec3(2), 1e-6f));
        EXPECT_FALSE(tweens.IsTweening(t));
    }
}

TEST_F(ServicesTweens, FullRotationTurnsPast360WhereFastDoesNot)
{
    Transform& full = Make("full");
    Transform& fast = Make("fast");
    tweens.LocalRotate(full, {0, 720, 0}, 1.0f, RotateMode::FullRotation).SetEase(Ease::Linear);
    tweens.LocalRotate(fast, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
    Run(1);
    EXPECT_NEAR(full.LocalEulerAngles().y, 72, 1e-2);
    EXPECT_TRUE(Roughly(fast.LocalEulerAngles(), {0, 0, 0})); // 720 is where it already is
    Run(2);
    EXPECT_NEAR(full.LocalEulerAngles().y, 216, 1e-2);
    Run(7);
    EXPECT_TRUE(Roughly(full.Forward(), {0, 0, 1}));

    // The coin's spin: tipped on its edge, whole turns about the vertical, looping on
    // from where each loop ended.
    Transform& coin = Make("coin");
    coin.SetLocalEulerAngles({90, 0, 0});
    tweens.LocalRotate(coin, {90, 360, 0}, 1.0f, RotateMode::FullRotation).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Run(2);
    EXPECT_TRUE(Roughly(coin.Right(), {std::cos(glm::radians(72.0f)), 0, -std::sin(glm::radians(72.0f))}));
    Run(10);
    EXPECT_TRUE(Roughly(coin.Right(), {std::cos(glm::radians(72.0f)), 0, -std::sin(glm::radians(72.0f))}));
    EXPECT_NEAR(coin.LocalEulerAngles().x, 90, 1e-2);
    // A day of spinning later it still turns true (whole turns must not eat the precision).
    tweens.Advance(86400.25f, 86400.25f);
    float y = glm::radians(72.0f + 90.0f);
    EXPECT_TRUE(Roughly(coin.Right(), {std::cos(y), 0, -std::sin(y)}, 1e-2f));
}

TEST_F(ServicesTweens, KillCompleteJumpsToEndWithoutCallbacks)
{
    Transform& t = Make();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    tweens.Move(t, {4, 0, 0}, 1.0f).OnComplete(count).OnStepComplete(count);
    tweens.Scale(t, 2.0f, 1.0f).SetDelay(5).OnComplete(count); // not started yet
    Transform& other = Make("other");
    tweens.Move(other, {1, 1, 1}, 1.0f);
    Run(3);
    EXPECT_EQ(tweens.Kill(t, true), 2);
    EXPECT_TRUE(Roughly(t.Position(), {4, 0, 0}));
    EXPECT_TRUE(Roughly(t.LocalScale(), Vec3(2)));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(tweens.IsTweening(t));
    EXPECT_TRUE(tweens.IsTweening(other)); // other targets keep going

    // Without completing, the target stays where it got to.
    Vec3 was = other.Position();
    EXPECT_EQ(tweens.Kill(other), 1);
    Run(3);
    EXPECT_TRUE(Roughly(other.Position(), was));

    // Complete() is the same jump; callbacks only when asked for.
    tweens.Move(t, {0, 0, 0}, 1.0f).OnComplete(count);
    tweens.Complete(t);
    EXPECT_EQ(callbacks, 0);
    tweens.Move(t, {5, 0, 0}, 1.0f).OnComplete(count);
    tweens.Complete(t, true);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Roughly(t.Position(), {5, 0, 0}));

    // An endless loop completes to the end of its current loop.
    tweens.MoveBy(t, {1, 0, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
    Run(15);
    tweens.Kill(t, true);
    EXPECT_TRUE(Roughly(t.Position(), {7, 0, 0}));
}

TEST_F(ServicesTweens, PathReportsWaypointsInOrderAndPauses)
{
    for (PathType type : {PathType::Linear, PathType::Smooth}) {
        SCOPED_TRACE(int(type));
        Transform& t = Make();
        t.SetPosition({0, 0, 0});
        std::vector<Vec3> waypoints = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
        std::vector<int> reached;
        std::vector<Vec3> where;
        TweenHandle path;
        path = tweens.Path(t, waypoints, 3.0f, type).OnWaypointChange([&](int i) {
            reached.push_back(i);
            where.push_back(t.Position());
            if (i == 1)
                path.Pause(); // hold at the first waypoint, like a guard standing still
        });
        Run(1);
        EXPECT_EQ(reached, std::vector<int>({0}));
        Run(12);
        ASSERT_EQ(reached, std::vector<int>({0, 1}));
        EXPECT_TRUE(Roughly(where[1], waypoints[0], 0.25f));
        EXPECT_FALSE(path.IsPlaying());
        Vec3 held = t.Position();
        Run(10);
        EXPECT_TRUE(Roughly(t.Position(), held));
        EXPECT_TRUE(tweens.IsTweening(t));
        path.Play();
        Run(30);
        EXPECT_EQ(reached, std::vector<int>({0, 1, 2, 3}));
        EXPECT_TRUE(Roughly(t.Position(), waypoints.back()));
        EXPECT_FALSE(path.IsActive());
    }
    // Constant speed along a linear path: half the time, half the length.
    Transform& t = Make();
    tweens.Path(t, {{1, 0, 0}, {1, 3, 0}}, 2.0f).SetOrientToPath();
    Run(10);
    EXPECT_TRUE(Roughly(t.Position(), {1, 1, 0}));
    EXPECT_TRUE(Roughly(t.Forward(), {0, 1, 0}));
}

TEST_F(ServicesTweens, YoyoPathReportsWaypointsOnTheWayBack)
{
    Transform& t = Make();
    std::vector<int> reached;
    tweens.Path(t, {{1, 0, 0}, {2, 0, 0}}, 1.0f).SetLoops(2, LoopType::Yoyo).OnWaypointChange([&](int i) { reached.push_back(i); });
    Run(25);
    EXPECT_EQ(reached, std::vector<int>({0, 1, 2, 1, 0}));
    EXPECT_TRUE(Roughly(t.Position(), {0, 0, 0}));
}

TEST_F(ServicesTweens, DeadTargetEndsItsTweensSilently)
{
    SceneObject& object = scene.CreateObject("doomed");
    Transform& t = object.GetTransform();
    Material material;
    int callbacks = 0;
    TweenHandle move = tweens.Move(t, {5, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Run(2);
    object.Destroy();
    scene.EndFrame(); // deferred destruction happens at the end of the frame
    EXPECT_FALSE(move.IsActive());
    Run(20);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    {
        Material fading;
        tweens.Colour(fading, Color::Clear(), 1.0f).OnComplete([&] { ++callbacks; });
        Run(2);
        EXPECT_LT(fading.Colour.a, 1.0f);
    }
    Run(20); // the material is gone: nothing touches it
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // A handle never controls a later tween that reuses the slot.
    Transform& next = Make("next");
    TweenHandle fresh = tweens.Move(next, {1, 0, 0}, 1.0f);
    move.Kill();
    move.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(ServicesTweens, GenericValuesTimeModesAndCallbacksThatChangeTweens)
{
    float alpha = 1;
    tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f).SetEase(Ease::Linear).SetTimeMode(TimeMode::Unscaled);
    Material m;
    tweens.Colour(m, Color{0, 0, 1, 1}, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 5; ++i)
        tweens.Advance(0.0f, 0.1f); // time scale 0: only the unscaled tween moves
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_EQ(m.Colour, Color::White());
    for (int i = 0; i < 5; ++i)
        tweens.Advance(0.1f, 0.1f);
    EXPECT_NEAR(m.Colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(m.Colour.b, 1.0f, 1e-5f);

    // A callback that kills its own tween and starts the next one: the new tween starts
    // at the next update, and nothing runs on freed state.
    Transform& t = Make();
    int chained = 0;
    TweenHandle first;
    first = tweens.MoveBy(t, {1, 0, 0}, 0.2f).SetLoops(-1).OnStepComplete([&] {
        first.Kill();
        tweens.Move(t, {9, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
    });
    Run(2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(tweens.IsTweening(t));
    Run(3);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(Roughly(t.Position(), {9, 0, 0}));

    // A setter that starts hundreds of tweens while it runs; its own tween carries on.
    float value = 0;
    float sink = 0;
    bool spawned = false;
    tweens.To([&] { return value; }, [&](float v) {
        value = v;
        if (!spawned) {
            spawned = true;
            for (int i = 0; i < 600; ++i)
                tweens.To([&] { return sink; }, [&](float s) { sink = s; }, 1.0f, 0.1f);
        }
    }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(ServicesTweenModule, RunsInTheEngineUpdateStage)
{
    testsupport::HeadlessEngine h;
    auto tweens = std::make_shared<Tweens>(h.Engine.GetTime());
    h.Engine.AddModule(tweens);
    h.Engine.SetService(tweens);
    Transform& t = h.Create("mover").GetTransform();
    h.Engine.Service<Tweens>().Move(t, {0, 6, 0}, 0.5f);
    h.StepSeconds(0.5);
    EXPECT_TRUE(Roughly(t.Position(), {0, 6, 0}));

    h.Engine.Service<Tweens>().Move(t, {0, 0, 0}, 0.5f);
    h.Time().timeScale = 0;
    h.Step(10);
    EXPECT_TRUE(Roughly(t.Position(), {0, 6, 0})); // scaled time stands still
}

TEST(ServicesTweenModule, AuthoredPathAnimationWaitsForPlay)
{
    testsupport::HeadlessEngine h;
    auto tweens = std::make_shared<Tweens>(h.Engine.GetTime());
    h.Engine.AddModule(tweens);
    h.Engine.SetService(tweens);
    TypeRegistry types;
    RegisterServiceTypes(types);
    Content content("unused-assets-dir", types);
    content.Provide("prefabs/walker.json", R"({"name": "Walker", "position": [1, 0, 0],
        "behaviours": [{"type": "PathAnimation", "Waypoints": [[3, 0, 0], [3, 2, 0]], "Duration": 1,
                        "AutoPlay": false, "Loop": "Yoyo", "Loops": 2}]})");
    auto blueprint = content.LoadBlueprint("prefabs/walker.json");
    ASSERT_NE(blueprint, nullptr);
    EXPECT_EQ(h.Log.Count(LogLevel::Error), 0u);

    SceneObject& level = h.Create("level");
    level.GetTransform().SetPosition({0, 10, 0});
    SceneObject& walker = h.Scene().Instantiate(*blueprint, std::nullopt, std::nullopt, &level.GetTransform());
    auto* path = walker.GetBehaviour<PathAnimation>();
    ASSERT_NE(path, nullptr);
    std::vector<int> reached;
    path->Tween().OnWaypointChange([&](int i) { reached.push_back(i); });
    h.Step(10);
    EXPECT_TRUE(Roughly(walker.GetTransform().Position(), {1, 10, 0})); // not played yet
    path->Play();
    h.StepSeconds(1.0);
    EXPECT_TRUE(Roughly(walker.GetTransform().LocalPosition(), {3, 2, 0})); // waypoints are local
    h.StepSeconds(1.0);
    EXPECT_TRUE(Roughly(walker.GetTransform().LocalPosition(), {1, 0, 0}));
    EXPECT_EQ(reached, std::vector<int>({0, 1, 2, 1, 0}));
    EXPECT_FALSE(path->Tween().IsActive());
}

} // namespace
