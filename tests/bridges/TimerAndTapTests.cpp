// Countdowns, timed destruction, the animation helper and the tap reactions.

#include "views/ViewTestHost.h"

#include "bridges/AnimTween.h"
#include "bridges/LiveTimeSystem.h"
#include "bridges/TapAnimTrigger.h"
#include "bridges/TapFX.h"
#include "bridges/TapPunchScale.h"
#include "bridges/TimedDestructorSystem.h"
#include "bridges/TimerComponents.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerEventData.h"
#include "views/ViewComponents.h"

using namespace Modules::Utils;
using engine::Vec3;
using viewtest::HostTest;

namespace {

// Checks things that happen after a delay or on a tap. The countdown test calls Run to host the
// two timer systems at the end of the frame, then counts frames until entities and views are gone.
// The other tests need no Run: they instantiate or create a behaviour, call Do or OnPointerDown on
// it directly, and advance the engine's clock with Step or StepSeconds to see the result.
class Timers : public HostTest {
protected:
    // The countdowns at the end of the frame, as the game module places them.
    void Run()
    {
        Host({std::make_shared<viewtest::FnProvider>([](ecs::World& world, ecs::Systems&, ecs::Systems& endFrame) {
            endFrame.Add(std::make_unique<TimedDestructorSystem>(world)).Add(std::make_unique<LiveTimeSystem>(world));
        })});
        // A reset hook also runs when the entity holding the component is destroyed. It is set
        // before views are spawned, and the test below expects each view to go together with its
        // entity.
        World().SetReset<Modules::ViewHub::EngineView>(&Modules::ViewHub::EngineView::CustomReset);
    }
};


TEST_F(Timers, CountdownsDestroyTheirEntityAndItsViewInTheRunWhereTimeIsUp)
{
    Run();
    struct Case {
        bool Live; // LiveTime, else DestroyTag
        float Seconds;
        int DiesInRun; // frames run 1/60 s
    };
    // At 1/60 s a run, 0.04 s falls to about 0.023, then 0.007, then below zero, so the third run
    // destroys the entity. A countdown that starts at 0 is already up in the first run.
    const Case cases[] = {{true, 0, 1}, {true, 0.04f, 3}, {false, 0, 1}, {false, 0.04f, 3}};
    std::vector<ecs::Entity> entities;
    // These references turn false once their object is destroyed, so they can still be asked after
    // the view is gone.
    std::vector<engine::Ref<engine::SceneObject>> views;
    for (const Case& c : cases) {
        auto& element = CodeView("Arrow");
        views.emplace_back(element.GetSceneObject());
        entities.push_back(SpawnView(element, World()));
        if (c.Live)
            World().Get<LiveTime>(entities.back()).RemainingTime = c.Seconds;
        else
            World().Get<DestroyTag>(entities.back()).DestroyTime = c.Seconds;
    }
    // Goes one run past the last expected death, to see that the dead handles stay dead and a
    // further run does no harm.
    for (int run = 1; run <= 4; ++run) {
        Step();
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(testing::Message() << "case " << i << ", run " << run);
            EXPECT_EQ(World().IsAlive(entities[i]), run < cases[i].DiesInRun);
            EXPECT_EQ(bool(views[i]), run < cases[i].DiesInRun);
        }
    }
}

TEST_F(Timers, DestroyInTimeRemovesItsObjectAfterItsLifeTime)
{
    auto blueprint = Blueprint("prefabs/spark.json", R"({"name": "Spark", "behaviours": [
        {"type": "DestroyInTime", "LifeTime": 0.5}], "children": [{"name": "Glow"}]})");
    engine::Ref<engine::SceneObject> spark(Scene().Instantiate(*blueprint));
    // 0.45 s is short of the 0.5 s life time; the next 0.1 s brings it to 0.55 s, past the end.
    StepSeconds(0.45);
    EXPECT_TRUE(spark);
    StepSeconds(0.1);
    EXPECT_FALSE(spark);
}

TEST_F(Timers, AnimTweenPlaysItsStateAndDisablesTheAnimatorAfterTheLastCall)
{
    auto blueprint = Blueprint("prefabs/flag.json", R"({"behaviours": [{"type": "Animator"},
        {"type": "AnimTween", "_animator": ":Animator", "_animKey": "Wave", "_endTime": 0.5}]})");
    engine::SceneObject& flag = Scene().Instantiate(*blueprint);
    auto* animator = flag.GetBehaviour<engine::Animator>();
    auto* tween = flag.GetBehaviour<AnimTween>();
    // Starts disabled, so that the enabled state seen after Do can only come from that call.
    animator->SetEnabled(false);

    tween->Do();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->CurrentState(), "Wave");
    StepSeconds(0.3);
    // The next check falls 0.65 s after the first call but only 0.35 s after this one, so the
    // animator must still be on. Another 0.2 s makes 0.55 s, past the 0.5 s end time.
    tween->Do(); // restarts the countdown
    StepSeconds(0.35);
    EXPECT_TRUE(animator->Enabled());
    StepSeconds(0.2);
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(Timers, TapAnimTriggerFallsBackToAnAnimatorBelowItAndWarns)
{
    // No animator is authored here, and the only one sits on the child, so the fallback has to
    // search below the button. The warning is already logged after instantiating, before a tap.
    auto blueprint = Blueprint("prefabs/button.json", R"({"name": "Button", "behaviours": [
        {"type": "TapAnimTrigger", "_triggerKey": "Press"}],
        "children": [{"name": "Rig", "behaviours": [{"type": "Animator"}]}]})");
    engine::SceneObject& button = Scene().Instantiate(*blueprint);
    EXPECT_TRUE(Log.Contains("Animator not set"));
    auto* animator = button.GetTransform().Find("Rig")->GetSceneObject().GetBehaviour<engine::Animator>();
    button.GetBehaviour<TapAnimTrigger>()->OnPointerDown({});
    EXPECT_TRUE(animator->GetTrigger("Press"));
}

TEST_F(Timers, TapPunchScaleFinishesTheRunningTweenSilentlyThenPunches)
{
    auto tweens = std::make_shared<engine::Tweens>(Time());
    // The tweens are added as a module and also set as a service, both before the behaviour under
    // test is created.
    Engine.AddModule(tweens);
    Engine.SetService(tweens);
    auto& punch = CreateWith<TapPunchScale>("Icon");
    engine::Transform& icon = punch.GetTransform();
    bool completed = false;
    // Ten seconds is far longer than the test runs, so this tween is surely unfinished when the
    // tap arrives.
    tweens->Scale(icon, 3.0f, 10).OnComplete([&] { completed = true; });
    Step();

    punch.OnPointerDown({});
    // The tap jumps the old tween to its end value of 3 at once, without its completion callback.
    // The punch therefore starts from the full size and not from a half-grown one.
    EXPECT_EQ(icon.LocalScale(), Vec3(3));
    EXPECT_FALSE(completed);
    Step(5);
    EXPECT_NE(icon.LocalScale(), Vec3(3));
    // By now the punch is over and the scale is back at 3, the value it started from.
    StepSeconds(0.4);
    EXPECT_FALSE(tweens->IsTweening(icon));
    EXPECT_NEAR(icon.LocalScale().x, 3, 1e-4f);
    EXPECT_FALSE(completed);
}

TEST_F(Timers, TapFXBuildsTheEffectWhereTheRayThroughThePointerHits)
{
    Engine.AddModule(std::make_shared<engine::PhysicsWorld>());
    engine::SceneObject& camera = Create("Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AddBehaviour<engine::Camera>();
    Create("Wall").AddBehaviour<engine::BoxCollider>();
    // Only the registration under this key matters here; the tap blueprint below names the effect
    // by it.
    Blueprint("prefabs/spark.json", R"({"name": "Spark"})");
    auto blueprint = Blueprint("prefabs/tap.json", R"({"behaviours": [{"type": "TapFX", "Effect": "prefabs/spark.json"}]})");
    auto* fx = Scene().Instantiate(*blueprint).GetBehaviour<TapFX>();

    engine::PointerEventData press;
    press.Position = {0, 0}; // a corner: the ray misses the wall
    fx->OnPointerDown(press);
    EXPECT_EQ(Scene().Find("Spark"), nullptr);
    // The middle of the screen, where the ray from the camera meets the wall at the origin.
    press.Position = Engine.ScreenSize() * 0.5f;
    fx->OnPointerDown(press);
    engine::SceneObject* spark = Scene().Find("Spark");
    ASSERT_TRUE(spark);
    // The effect sits on the wall's face towards the camera, at z = -0.5, and not at the wall's
    // centre.
    EXPECT_NEAR(spark->GetTransform().Position().z, -0.5f, 1e-3f);
    EXPECT_NEAR(spark->GetTransform().Position().x, 0, 1e-3f);
}

} // namespace
