// Aiming: the drag rules, the enter and exit transitions, cancels, the rig's pose, the
// tutorial signal, and what stops aiming (no ammunition, no round in play).

#include "game/shooting/ShootingFixture.h"

#include "engine/core/Transform.h"

#include <cmath>

using namespace shootingtest;

namespace {

class Aim : public ShootingTest {
protected:
    void SetUp() override
    {
        Start();
        Play(5);
        MakeShooter();
    }
};


TEST(DragRules, SideAngleAndForceFollowTheDrag)
{
    AimingConfig open;
    open.MinAim = -1;
    open.MaxAim = 1;
    struct Case {
        engine::Vec2 begin, pointer;
        bool mirrored;
        float aim;
    };
    const Case cases[] = {
        {{500, 400}, {500, 300}, false, 0.0f},   // pulled straight down: the drag points up
        {{500, 400}, {500, 500}, false, -0.5f},  // straight up, x unchanged: side -1
        {{500, 400}, {500, 500}, true, 0.5f},    // the same in a mirrored level: side +1
        {{500, 400}, {400, 400}, false, 0.25f},  // pulled left: level to the right
        {{500, 400}, {600, 400}, false, -0.25f}, // pulled right: level to the left
        {{500, 400}, {600, 400}, true, 0.25f},
        {{500, 400}, {400, 300}, false, 0.125f}, // down-left: 45 degrees up to the right
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AimingSystem::DragAim(c.begin, c.pointer, c.mirrored, open), c.aim, 1e-5f)
            << c.pointer.x << "," << c.pointer.y << (c.mirrored ? " mirrored" : "");

    AimingConfig clamped; // the shipped limits keep a shot from pointing straight down
    EXPECT_FLOAT_EQ(AimingSystem::DragAim({500, 400}, {500, 500}, false, clamped), clamped.MinAim);

    EXPECT_FLOAT_EQ(AimingSystem::DragForce({0, 0}, {0, 5}, 720), 0.05f);   // under 1% of the height
    EXPECT_FLOAT_EQ(AimingSystem::DragForce({0, 0}, {0, 300}, 720), 1.0f);  // past 20%
    EXPECT_NEAR(AimingSystem::DragForce({0, 0}, {72, 0}, 720), 0.5f, 1e-6f);
}

TEST(DragRules, LettingGoNearThePressOrOverTheArcherCancels)
{
    const float h = 720; // the start radius is 18 px, the archer's 36 px
    const engine::Vec2 archer(200, 200);
    struct Case {
        engine::Vec2 pointer;
        bool withArcher, cancels;
    };
    const Case cases[] = {
        {{510, 410}, true, true},   // back where the hold began
        {{520, 410}, true, false},  // a short pull still shoots
        {{225, 220}, true, true},   // over the archer
        {{225, 220}, false, false}, // the archer off screen: only the start counts
        {{250, 200}, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AimingSystem::CancelsAt({500, 400}, c.pointer, c.withArcher ? &archer : nullptr, h), c.cancels)
            << c.pointer.x << "," << c.pointer.y;
}

TEST_F(Aim, AHoldDrawsTheBowThenTheDragAimsAndTheReleaseRecordsTheShot)
{
    const engine::Vec2 from = Px(0.5f, 0.5f);
    Pointer->Press(from);
    Step();
    EXPECT_TRUE(Last().Entering);
    EXPECT_NEAR(Last().Duration, 1.0f / 6, 1e-4f); // progress from the press frame on

    Pointer->MoveTo(from + engine::Vec2(-100, -100)); // down-left: up to the right
    int frames = 1;
    while (!Last().Aiming && frames < 30) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(Last().Aiming);
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(Last().DoAimEnter);
    EXPECT_FLOAT_EQ(Last().AimPosition, 0); // the arrival frame has not aimed yet
    EXPECT_FLOAT_EQ(Last().Force, 0);
    EXPECT_EQ(Last().Duration, -1.0f);
    auto& root = *World().Get<AimingTarget>(Shooter).AimingRoot;
    EXPECT_NEAR(root.Position().x, 1.0f, 1e-5f); // out at the aiming offset

    Step();
    EXPECT_FALSE(Last().DoAimEnter);
    EXPECT_NEAR(Last().AimPosition, 0.125f, 1e-5f);
    EXPECT_NEAR(Last().Force, std::sqrt(2.0f) * 100 / 720 * 5, 1e-4f);

    Pointer->Release();
    Step();
    EXPECT_FALSE(Last().Aiming);
    EXPECT_TRUE(Last().DoAimExit);
    EXPECT_TRUE(Last().Reloading); // it fired
    const auto* exit = World().TryGet<AimingExit>(Shooter);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->CanShoot);
    EXPECT_NEAR(exit->LastAimValue, 0.125f, 1e-5f);

    // The exit runs its course and the shooter is idle and ready again.
    Step(10);
    EXPECT_FALSE(Last().Exiting);
    EXPECT_FALSE(Last().Reloading);
    EXPECT_EQ(Last().Duration, -1.0f);
    EXPECT_NEAR(root.Position().x, 0.0f, 1e-5f);
}

// A device whose frames take longer than the whole exit (a slow phone, 4 frames a second):
// the release still shoots, and the exit ends on the next frame.
TEST_F(Aim, AReleaseInAFrameLongerThanTheExitStillShoots)
{
    auto now = std::make_shared<double>(0);
    Engine.SetClock([now] { return *now += 0.25; });
    const engine::Vec2 from = Px(0.5f, 0.5f);
    DrawTo(from, from + engine::Vec2(-100, -100));
    ASSERT_TRUE(Last().Aiming);
    Pointer->Release();
    Step();
    EXPECT_TRUE(Last().DoShoot);
    EXPECT_EQ(Last().Projectiles, 1);
    EXPECT_EQ(Last().Duration, 0.0f);
    Step();
    EXPECT_FALSE(Last().Exiting);
    EXPECT_FALSE(Last().Reloading);
}

// A whole flick within one slow frame, queued as a window backend queues a touch screen's
// events: the press point, the drag and the release reach the rules in frames of their own,
// and the arrow leaves as the drag aimed it.
TEST_F(Aim, AWholeDragWithinOneSlowFrameStillAimsAndShoots)
{
    auto now = std::make_shared<double>(0);
    Engine.SetClock([now] { return *now += 0.25; });
    Step(); // the clock's first frame
    using T = engine::Input::EventType;
    const engine::Vec2 from = Px(0.5f, 0.5f), to = from + engine::Vec2(-100, -100);
    Input->Queue({T::TouchBegan, from, 1});
    Input->Queue({T::TouchMoved, (from + to) * 0.5f, 1});
    Input->Queue({T::TouchMoved, to, 1});
    Input->Queue({T::TouchEnded, to, 1});
    Step(3);
    EXPECT_TRUE(Last().DoShoot);
    EXPECT_EQ(Last().Projectiles, 1);
    EXPECT_NEAR(World().Get<AimingExit>(Shooter).LastAimValue, AimingSystem::DragAim(from, to, false, *AimTuning),
                1e-5f);
}

TEST_F(Aim, TheFrameMovementAddsToTheDragOnlyWhileThePointerMoves)
{
    AimTuning->XSensitivity = 0.5f;
    const engine::Vec2 from = Px(0.5f, 0.5f);
    DrawTo(from, from + engine::Vec2(-100, -100));
    EXPECT_NEAR(Last().AimPosition, 0.125f, 1e-5f);
    // 64 px right in one frame adds 0.05 x 0.5 on top of the new drag.
    const engine::Vec2 moved = from + engine::Vec2(-36, -100);
    Pointer->MoveTo(moved);
    Step();
    const float dragOnly = AimingSystem::DragAim(from, moved, false, *AimTuning);
    EXPECT_NEAR(Last().AimPosition, dragOnly + 64.0f / Input->ScreenSize().x * 0.5f, 1e-5f);
    Step();
    EXPECT_NEAR(Last().AimPosition, dragOnly, 1e-5f);
}

TEST_F(Aim, AReleaseDuringTheDrawCancelsTheShotAndTheRigReturnsFromWhereItWas)
{
    Pointer->Press(Px(0.5f, 0.5f));
    Step(3);
    const float reached = Last().Duration;
    Pointer->Release();
    Step();
    EXPECT_TRUE(Last().DoAimExit);
    EXPECT_FALSE(Last().Entering);
    EXPECT_FALSE(World().Get<AimingExit>(Shooter).CanShoot);
    EXPECT_FALSE(Last().Reloading);
    EXPECT_EQ(Last().Projectiles, 0);
    EXPECT_EQ(World().Get<BulletsInfo>(Level).BulletsAmmount, 5);
    EXPECT_NEAR(Last().Duration, reached - 1.0f / 6, 1e-4f); // one exit step from where it was
}

// Drawn fully and brought back to the press point: no preview while there, and no shot.
TEST_F(Aim, AFullDrawBroughtBackToThePressPointPutsTheBowDown)
{
    const engine::Vec2 from = Px(0.5f, 0.5f);
    DrawTo(from, from + engine::Vec2(-100, -100));
    ASSERT_TRUE(Last().Aiming);
    EXPECT_FALSE(World().Get<Aiming>(Shooter).Cancelling);
    Pointer->MoveTo(from + engine::Vec2(3, -4));
    Step();
    EXPECT_TRUE(World().Get<Aiming>(Shooter).Cancelling);
    Pointer->Release();
    Step();
    EXPECT_TRUE(Last().DoAimExit);
    EXPECT_FALSE(World().Get<AimingExit>(Shooter).CanShoot);
    Step(10);
    EXPECT_EQ(Last().Projectiles, 0);
    EXPECT_EQ(World().Get<BulletsInfo>(Level).BulletsAmmount, 5);
}

TEST_F(Aim, PressingAgainDuringTheExitTurnsTheRigBackOut)
{
    DrawTo(Px(0.5f, 0.5f), Px(0.4f, 0.4f));
    Pointer->Release();
    Step(3); // release frame and two exit steps
    const float reached = Last().Duration;
    ASSERT_GT(reached, 0);
    Pointer->Press(Px(0.5f, 0.5f));
    Step();
    EXPECT_TRUE(Last().Entering);
    EXPECT_FALSE(Last().Exiting);
    EXPECT_NEAR(Last().Duration, reached + 1.0f / 6, 1e-4f);
}

TEST_F(Aim, WithoutAmmunitionAHoldDoesNothingButATransitionStillFinishes)
{
    Pointer->Press(Px(0.5f, 0.5f));
    Step(2);
    World().Del<BulletsInfo>(Level);
    Step(10);
    // Still held: the draw finishes on its own, and no aiming frame follows.
    EXPECT_TRUE(Last().Aiming);
    EXPECT_FLOAT_EQ(Last().AimPosition, 0);
    Pointer->Release();
    Step();
    EXPECT_TRUE(Last().Aiming); // no release is processed either
    EXPECT_EQ(Last().Projectiles, 0);
}

TEST_F(Aim, LeavingTheRoundWhileAimingEndsTheAimAsARelease)
{
    DrawTo(Px(0.5f, 0.5f), Px(0.4f, 0.4f));
    ASSERT_TRUE(Last().Aiming);
    EndRound();
    Step();
    EXPECT_FALSE(Last().Aiming);
    EXPECT_TRUE(Last().Exiting);
    EXPECT_TRUE(World().Get<AimingExit>(Shooter).CanShoot);
    EXPECT_EQ(Last().Projectiles, 0); // but nothing fires outside a round
    EXPECT_FALSE(Last().Reloading);
}

TEST_F(Aim, TheTutorialStepAdvancesOnEveryReleaseWhileItsPreferenceIsOne)
{
    Prefs->SetInt(AimingSystem::TutorialKey, 1);
    for (int shot = 0; shot < 2; ++shot) {
        DrawTo(Px(0.5f, 0.5f), Px(0.45f, 0.4f));
        Pointer->Release();
        Step();
        EXPECT_EQ(Last().Tutorials, 1) << shot;
        Step(10);
    }
    Prefs->SetInt(AimingSystem::TutorialKey, 2);
    DrawTo(Px(0.5f, 0.5f), Px(0.45f, 0.4f));
    Pointer->Release();
    Step();
    EXPECT_EQ(Last().Tutorials, 0);
}

TEST_F(Aim, TheRigFacesTheAimsSideAndTheSpineBendsThenEasesBack)
{
    auto& target = World().Get<AimingTarget>(Shooter);
    target.AimingRoot->SetLocalScale({2, 1, 1});
    DrawTo(Px(0.5f, 0.5f), Px(0.5f, 0.5f) + engine::Vec2(-100, -100)); // 0.125: up to the right
    EXPECT_NEAR(target.AimingRoot->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(target.AimingRoot->LocalScale().x, 2.0f);
    EXPECT_NEAR(target.AimingSpineRoot->LocalEulerAngles().z, 360.0f - 45.0f, 1e-3f);

    Pointer->MoveTo(Px(0.5f, 0.5f) + engine::Vec2(100, 0)); // level to the left
    Step();
    EXPECT_NEAR(target.AimingRoot->LocalEulerAngles().y, 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(target.AimingRoot->LocalScale().x, -2.0f);
    EXPECT_NEAR(glm::dot(target.AimingSpineRoot->LocalRotation(), engine::Quat(1, 0, 0, 0)), 1.0f, 1e-6f);

    Pointer->MoveTo(Px(0.5f, 0.5f) + engine::Vec2(100, 100)); // up-left drag: down to the left
    Step();
    Pointer->Release();
    Step();
    const float bent = std::abs(glm::dot(target.AimingSpineRoot->LocalRotation(), engine::Quat(1, 0, 0, 0)));
    Step(60);
    const float rested = std::abs(glm::dot(target.AimingSpineRoot->LocalRotation(), engine::Quat(1, 0, 0, 0)));
    EXPECT_LT(bent, 0.99f);
    EXPECT_FLOAT_EQ(rested, 1.0f);
}

TEST_F(Aim, AZeroEnterTimeDrawsAtOnce)
{
    AimTuning->EnterTime = 0;
    Pointer->Press(Px(0.5f, 0.5f));
    Step();
    EXPECT_TRUE(Last().Aiming);
    EXPECT_TRUE(Last().DoAimEnter);
}

TEST_F(Aim, WhateverTheDragTheArcherShowsTheCameraHisSideAndFacesTheAim)
{
    // Built like the archer blueprint: the body sits a quarter turn into the aiming root;
    // in the body's frame the front is -x and the side shown to the camera +z.
    World().Get<BulletsInfo>(Level).BulletsAmmount = 100; // a shot per case
    auto& target = World().Get<AimingTarget>(Shooter);
    auto& body = Create("Body", &target.AimingRoot->GetSceneObject()).GetTransform();
    body.SetLocalEulerAngles({0, 90, 0});
    const engine::Vec2 from = Px(0.5f, 0.5f);
    struct Case {
        engine::Vec2 drag;
        float frontX; // +1 faces right, -1 left, 0 either
    };
    const Case cases[] = {
        {{0, 0}, 0},        {{0, 200}, 0},     {{0, -200}, 0},    {{-200, 0}, 1}, {{200, 0}, -1},
        {{-150, -150}, 1},  {{150, -150}, -1}, {{150, 150}, -1},  {{-1, 300}, 1}, {{1, 300}, -1},
    };
    for (const Case& c : cases) {
        DrawTo(from, from + c.drag);
        for (int phase = 0; phase < 2; ++phase) {
            const engine::Vec3 origin = body.TransformPoint({0, 0, 0});
            const engine::Vec3 side = body.TransformPoint({0, 0, 1}) - origin;
            const engine::Vec3 front = body.TransformPoint({-1, 0, 0}) - origin;
            const char* when = phase == 0 ? " while aiming" : " after the release";
            EXPECT_LT(side.z, -0.5f) << c.drag.x << "," << c.drag.y << when;
            EXPECT_NEAR(front.z, 0, 1e-3f) << c.drag.x << "," << c.drag.y << when;
            if (c.frontX != 0) {
                EXPECT_GT(front.x * c.frontX, 0.5f) << c.drag.x << "," << c.drag.y << when;
            }
            if (phase == 0) {
                Pointer->Release();
                Step(EnterFrames() + 2);
            }
        }
    }
}

} // namespace
