// Animator: parameters, playing states by name at a normalised time, speed, triggers,
// the enabled flag and the poser hook, driven by the Animators module.

#include "support/EngineFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/content/TypeRegistry.h"

using namespace engine;

namespace {

struct CountingPoser : IAnimatorPoser {
    int Calls = 0;
    float LastAim = 0;
    bool Shot = false;
    void Pose(Animator& a, float) override
    {
        ++Calls;
        LastAim = a.GetFloat("AimPosition");
        Shot = Shot || a.ConsumeTrigger("Shoot");
    }
};

class ServicesAnimator : public testsupport::EngineTest {
protected:
    ServicesAnimator() { Engine.AddModule(module); }
    std::shared_ptr<Animators> module = std::make_shared<Animators>();
};


TEST_F(ServicesAnimator, ParametersKeepTheirTypesAndDefaults)
{
    Animator& a = CreateWith<Animator>("dummy");
    a.SetFloat("WalkSpeed", 0.5f);
    a.SetInteger("Variant", 3);
    a.SetBool("dance", true);
    a.SetTrigger("Attack");
    EXPECT_EQ(a.GetFloat("WalkSpeed"), 0.5f);
    EXPECT_EQ(a.GetInteger("Variant"), 3);
    EXPECT_TRUE(a.GetBool("dance"));
    EXPECT_TRUE(a.GetTrigger("Attack"));
    // Unset names read as zero / false; a float is not an int of the same name.
    EXPECT_EQ(a.GetFloat("Variant"), 0.0f);
    EXPECT_FALSE(a.GetBool("sad"));
    a.ResetTrigger("Attack");
    EXPECT_FALSE(a.GetTrigger("Attack"));
    a.SetFloat("WalkSpeed", -0.25f);
    EXPECT_EQ(a.GetFloat("WalkSpeed"), -0.25f);
}

TEST_F(ServicesAnimator, PlayAdvancesStatesWithSpeedAndEnabledFlag)
{
    Animator& a = CreateWith<Animator>("princess");
    a.States = {{"Idle", 2.0f, true, ""}, {"Jump", 0.5f, false, "Idle"}, {"Die", 1.0f, false, ""}};
    Step();
    EXPECT_EQ(a.CurrentState(), "Idle");

    a.Play("Die", 0, 0.5f);
    EXPECT_EQ(a.CurrentState(), "Die");
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.5f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(a.NormalizedTime(), 1.0f); // a one-shot holds at its end

    a.Play("Jump");
    a.Speed = 2;
    StepSeconds(0.25); // 0.5 s of state time: the jump is over and goes back to idle
    EXPECT_EQ(a.CurrentState(), "Idle");
    EXPECT_NEAR(a.NormalizedTime(), 0.0f, 1e-3f);

    a.Speed = 1;
    a.Play("Walk"); // never declared: plays with length 1, looping
    StepSeconds(1.5);
    EXPECT_EQ(a.CurrentState(), "Walk");
    EXPECT_NEAR(a.NormalizedTime(), 1.5f, 1e-3f);

    a.SetEnabled(false);
    StepSeconds(1.0);
    EXPECT_NEAR(a.NormalizedTime(), 1.5f, 1e-3f); // a disabled animator stands still
    a.SetEnabled(true);
    StepSeconds(0.5);
    EXPECT_NEAR(a.NormalizedTime(), 2.0f, 1e-3f);

    a.Play("Aim", 1); // a second layer
    EXPECT_EQ(a.LayerCount(), 2);
    EXPECT_EQ(a.CurrentState(1), "Aim");
    EXPECT_EQ(a.CurrentState(0), "Walk");
}

TEST_F(ServicesAnimator, TriggersDriveTransitionsAndThePoserReadsParameters)
{
    Animator& a = CreateWith<Animator>("player");
    a.Transitions = {{"Attack", "Attack", ""}, {"Cheer", "Cheer", "Victory"}};
    auto poser = std::make_shared<CountingPoser>();
    a.SetPoser(poser);
    a.SetFloat("AimPosition", 0.75f);
    a.SetTrigger("Shoot");
    a.SetTrigger("Cheer"); // only from Victory: stays set
    a.SetTrigger("Attack");
    Step();
    EXPECT_EQ(a.CurrentState(), "Attack");
    EXPECT_FALSE(a.GetTrigger("Attack"));
    EXPECT_TRUE(a.GetTrigger("Cheer"));
    EXPECT_EQ(poser->Calls, 1);
    EXPECT_EQ(poser->LastAim, 0.75f);
    EXPECT_TRUE(poser->Shot);
    EXPECT_FALSE(a.GetTrigger("Shoot"));

    // A poser owned by a behaviour is dropped when that behaviour's object dies.
    struct RigBehaviour : Behaviour, IAnimatorPoser {
        int* Calls;
        explicit RigBehaviour(int* calls) : Calls(calls) {}
        void Pose(Animator&, float) override { ++*Calls; }
    };
    int rigCalls = 0;
    SceneObject& rigObject = Create("rig");
    auto& rig = rigObject.AddBehaviour<RigBehaviour>(&rigCalls);
    a.SetPoser(rig, rigObject);
    Step();
    EXPECT_EQ(rigCalls, 1);
    rigObject.Destroy();
    Step(); // gone at the end of this frame
    int afterDestroy = rigCalls;
    Step(2);
    EXPECT_EQ(rigCalls, afterDestroy);
    EXPECT_FALSE(a.HasPoser());

    // Destroying the animator takes it out of the module.
    a.GetSceneObject().Destroy();
    Step();
    EXPECT_EQ(module->Count(), 0u);
}

TEST_F(ServicesAnimator, AuthoredInABlueprint)
{
    TypeRegistry types;
    RegisterServiceTypes(types);
    Content content("unused-assets-dir", types);
    content.Provide("prefabs/dummy.json", R"({"name": "Dummy", "behaviours": [{"type": "Animator",
        "DefaultState": "Walk", "Speed": 2,
        "States": [{"Name": "Walk", "Length": 0.5}, {"Name": "Die", "Length": 1, "Loop": false}],
        "Transitions": [{"Trigger": "Kill", "To": "Die"}]}]})");
    auto blueprint = content.LoadBlueprint("prefabs/dummy.json");
    ASSERT_NE(blueprint, nullptr);
    EXPECT_EQ(Log.Count(LogLevel::Error), 0u);
    Animator* a = Scene().Instantiate(*blueprint).GetBehaviour<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Speed, 2);
    ASSERT_EQ(a->States.size(), 2u);
    EXPECT_FALSE(a->States[1].Loop);
    Step(15); // a quarter second of Walk at speed 2: one whole loop
    EXPECT_EQ(a->CurrentState(), "Walk");
    EXPECT_NEAR(a->NormalizedTime(), 1.0f, 1e-3f);
    a->SetTrigger("Kill");
    Step();
    EXPECT_EQ(a->CurrentState(), "Die");
}

} // namespace
