// How a round ends: the princess's fate and the ammunition decide, a 3-second pause lets the
// characters react, and the end state follows; the space key wins at once.

#include "game/flow/FlowFixture.h"

#include "engine/animation/Animator.h"
#include "game/flow/RoundCompletionTracker.h"
#include "root/components/CharacterComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/RoundOutcomeComponents.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/LocalAnalyticsSdk.h"
#include "views/ViewComponents.h"

using namespace Modules::Velmora;
using namespace Modules::Velmora::EventGroup;
using flowtest::FlowTest;

namespace {

class RoundCompletion : public FlowTest {
protected:
    void SetUp() override
    {
        Sdk = std::make_shared<LocalAnalyticsSdk>();
        Sdk->Initialize();
        Sdk->Initialize();
        // Registered before the manager is created, so it is there when the manager looks for it;
        // the test keeps a pointer to read what was sent.
        Engine.SetService<IAnalyticsSdk>(Sdk);
        Create("Analytics").AddBehaviour<AnalyticsManager>();
        StartGameModule();
        Step(3); // the level is "in place"
    }

    // A round in play with a tied princess (unless not wanted), a player, a dummy and
    // `shots` shots left.
    void Play(int shots, bool withPrincess = true)
    {
        ecs::World& world = World();
        if (withPrincess) {
            PrincessEntity = world.NewEntity();
            world.Get<Princess>(PrincessEntity);
            world.Get<Tied>(PrincessEntity);
        }
        PlayerAnimator = &Create("Player").AddBehaviour<engine::Animator>();
        ecs::Entity player = world.NewEntity();
        world.Get<Player>(player);
        world.Get<Animations::UCharacterAnimator>(player).Animator = PlayerAnimator;
        DummyAnimator = &Create("Dummy").AddBehaviour<engine::Animator>();
        ecs::Entity dummy = world.NewEntity();
        world.Get<TargetDummy>(dummy);
        world.Get<Animations::UCharacterAnimator>(dummy).Animator = DummyAnimator;
        Ammunition = world.NewEntity();
        if (shots > 0)
            world.Get<BulletsInfo>(Ammunition).BulletsAmmount = shots;
        if (auto* analytics = AnalyticsManager::Instance())
            analytics->LevelStarted(0);
        Enter<GameplayState>();
        Step();
    }
    // A projectile in the world, flying or stuck.
    ecs::Entity Projectile()
    {
        ecs::Entity arrow = World().NewEntity();
        World().Get<Bullet>(arrow);
        World().Get<Modules::ViewHub::EngineView>(arrow);
        return arrow;
    }
    void LastShotFired()
    {
        World().Del<BulletsInfo>(Ammunition);
    }
    // Frees the princess at x = 0 with the door's open point at x = `door`.
    engine::Transform& FreeBeforeADoor(float door)
    {
        World().Del<Tied>(PrincessEntity);
        engine::Transform& her = Create("Princess").GetTransform();
        World().Get<Modules::ViewHub::EngineView>(PrincessEntity).Transform = &her;
        engine::SceneObject& frame = Create("Door");
        engine::SceneObject& open = Create("OpenPoint", &frame);
        open.GetTransform().SetPosition({door, 0, 0});
        ecs::Entity e = World().NewEntity();
        World().Get<Door>(e).OpenPoint = &open.GetTransform();
        return her;
    }
    LossReason Reason()
    {
        ecs::Filter& failed = World().Filter<RoundFailedState>().End();
        const RoundLost* lost = failed.IsEmpty() ? nullptr : failed.First().TryGet<RoundLost>();
        return lost ? lost->Reason : LossReason::None;
    }
    bool SawEvent(std::string_view name) const
    {
        for (const auto& e : Sdk->Sent())
            if (e.Name == name)
                return true;
        return false;
    }

    std::shared_ptr<LocalAnalyticsSdk> Sdk;
    ecs::Entity PrincessEntity, Ammunition;
    // Owned by the scene objects; null until Play has run.
    engine::Animator* PlayerAnimator = nullptr;
    engine::Animator* DummyAnimator = nullptr;
};


TEST_F(RoundCompletion, LastArrowMissedLosesOnceNoProjectileIsLeftAndAfterThePause)
{
    Play(1);
    ecs::Entity arrow = Projectile();
    LastShotFired();
    StepSeconds(5);
    EXPECT_EQ(Count<RoundFailedState>(), 0u) << "a projectile is still in the world";
    EXPECT_FALSE(PlayerAnimator->GetBool("sad"));

    arrow.Destroy();
    Step();
    EXPECT_TRUE(PlayerAnimator->GetBool("sad")) << "the player reacts while the pause runs";
    StepSeconds(2.9);
    EXPECT_EQ(Count<RoundFailedState>(), 0u);
    StepSeconds(0.2);
    EXPECT_EQ(Count<RoundFailedState>(), 1u);
    EXPECT_EQ(Count<GameplayState>(), 0u);
    EXPECT_TRUE(SawEvent("Failed Level 1 with time"));
    EXPECT_EQ(Reason(), LossReason::OutOfArrows);
}

// Free, blocked and nothing moving: the round cannot end by itself, so it is lost, sooner
// when no shot is left than when the player could still try one.
TEST_F(RoundCompletion, AFreePrincessWhoCannotReachTheDoorLosesTheRound)
{
    Play(1);
    engine::Transform& her = FreeBeforeADoor(5);
    // Walking on she is never stuck, however long the way.
    for (int frame = 0; frame < 900; ++frame) {
        her.SetPosition({frame * 0.004f, 0, 0});
        Step();
    }
    EXPECT_EQ(Count<RoundFailedState>(), 0u);
    // Stuck, with a shot left: the player gets the longer while to try it.
    StepSeconds(RoundStallWatch::QuietSeconds + 1);
    EXPECT_FALSE(PlayerAnimator->GetBool("sad"));
    LastShotFired();
    Step();
    EXPECT_TRUE(PlayerAnimator->GetBool("sad")) << "no shot left and still stuck";
    StepSeconds(RoundCompletionTracker::PauseBeforeWin + 0.1f);
    EXPECT_EQ(Count<RoundFailedState>(), 1u);
    EXPECT_EQ(Reason(), LossReason::WayBlocked);
    EXPECT_TRUE(SawEvent("Failed Level 1 with time"));
}

// A hostage or the archer dies: lost in that very frame, reported like any other loss.
TEST_F(RoundCompletion, AnInstantLossIsReportedAndSaysWhy)
{
    Play(3);
    World().Get<FailRoundNow>(World().NewEntity()).Reason = LossReason::PlayerShot;
    Step();
    EXPECT_EQ(Count<RoundFailedState>(), 1u);
    EXPECT_EQ(Reason(), LossReason::PlayerShot);
    EXPECT_TRUE(SawEvent("Failed Level 1 with time"));
}

TEST_F(RoundCompletion, OutOfAmmunitionWhileSheRunsIsWonWhenSheEscapes)
{
    Play(1);
    LastShotFired();
    World().Del<Tied>(PrincessEntity);
    // Four seconds outlast the pause: without shots, a princess who is untied keeps the round
    // open.
    StepSeconds(4);
    EXPECT_EQ(Count<RoundFailedState>(), 0u);

    World().Get<Escaped>(PrincessEntity);
    Step();
    EXPECT_TRUE(DummyAnimator->GetBool("Sad"));
    StepSeconds(3.1);
    EXPECT_EQ(Count<RoundCompletedState>(), 1u);
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), 1);
    // The level just played, with the shots left (none).
    EXPECT_TRUE(SawEvent("Complete Level 1 with time"));
    EXPECT_TRUE(SawEvent("Complete Level 1 with bullets"));
}

TEST_F(RoundCompletion, ADeadPrincessLosesEvenIfAnotherEscapedInTheSameFrame)
{
    // Shots are left, so the loss can come from her death alone.
    Play(3);
    ecs::Entity other = World().NewEntity();
    World().Get<Princess>(other);
    World().Get<Escaped>(other);
    World().Get<Dead>(PrincessEntity);
    StepSeconds(3.2);
    EXPECT_EQ(Count<RoundFailedState>(), 1u);
    EXPECT_EQ(Count<RoundCompletedState>(), 0u);
}

TEST_F(RoundCompletion, AHostageDeathDuringTheWinPauseFailsTheRoundForGood)
{
    Play(3);
    World().Get<Escaped>(PrincessEntity);
    StepSeconds(1);
    Enter<RoundFailedState>(); // what the dummy destructor does when a hostage dies
    // The win pause had about two seconds to go; these four outlast it, so a win still pending
    // would show.
    StepSeconds(4);
    EXPECT_EQ(Count<RoundFailedState>(), 1u);
    EXPECT_EQ(Count<RoundCompletedState>(), 0u);
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), 0);
}

TEST_F(RoundCompletion, EnteringPlayAgainRestartsTheEndPause)
{
    Play(3);
    World().Get<Escaped>(PrincessEntity);
    StepSeconds(2);
    Enter<GameplayState>();
    // Two and two would pass the 3 seconds if the pause had run on; after the restart it takes 2 +
    // 1.2.
    StepSeconds(2);
    EXPECT_EQ(Count<RoundCompletedState>(), 0u) << "the pause started over on re-entry";
    StepSeconds(1.2);
    EXPECT_EQ(Count<RoundCompletedState>(), 1u);
}

TEST_F(RoundCompletion, WithoutAPrincessOnlyTheSpaceKeyEndsTheRound)
{
    Play(0, false); // no shots either
    // With no princess there is nobody to lose or save, and being out of shots does not end the
    // round either.
    StepSeconds(10);
    EXPECT_EQ(Count<GameplayState>(), 1u);

    Keys->Press(engine::Key::Space);
    Step();
    EXPECT_EQ(Count<RoundCompletedState>(), 1u);
    EXPECT_EQ(Prefs->GetInt("ls_current_level"), 1);
    EXPECT_FALSE(SawEvent("Complete Level 1 with time")) << "the key reports nothing";
}

TEST_F(RoundCompletion, TheSpaceKeyIsIgnoredOutsidePlay)
{
    Keys->Press(engine::Key::Space); // still in NextLevelState
    Step(2);
    EXPECT_EQ(Count<RoundCompletedState>(), 0u);
}

} // namespace
