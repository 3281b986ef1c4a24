// Firing: the arrow that leaves on a release, the ammunition it costs, one shot per release,
// and the dotted preview that must match the real flight.

#include "game/shooting/ShootingFixture.h"

#include "game/shooting/ShotMath.h"
#include "game/shooting/TrajectoryDots.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

using namespace shootingtest;

namespace {

class Shot : public ShootingTest {
protected:
    void SetUp() override
    {
        Start();
        Play(2);
        MakeShooter({0, 0, 3}); // behind the plane of play: the arrow still starts in it
    }
    // Draws and lets go of a shot pulled from the centre by `drag` pixels.
    void Shoot(engine::Vec2 drag)
    {
        DrawTo(Px(0.5f, 0.5f), Px(0.5f, 0.5f) + drag);
        Pointer->Release();
        Step();
    }
};


TEST(ShotAngle, FollowsTheAimAndTheViewsYaw)
{
    EXPECT_FLOAT_EQ(ShotMath::ShotAngle(0.25f, 0), 89.75f); // 359, not 360
    EXPECT_FLOAT_EQ(ShotMath::ShotAngle(-0.25f, 180), 90.25f);
    const engine::Vec3 up = ShotMath::ShotDirection(0), right = ShotMath::ShotDirection(90);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    EXPECT_NEAR(right.x, 1, 1e-6f);
    EXPECT_NEAR(right.y, 0, 1e-6f);
    EXPECT_FLOAT_EQ(ShotMath::ShotDirection(37).z, 0);
}

TEST_F(Shot, AReleaseFiresOneArrowAlongTheAimAtTheDrawsSpeed)
{
    Shoot({-144, 0}); // full draw, level to the right
    auto arrows = Projectiles();
    ASSERT_EQ(arrows.size(), 1u);
    ecs::Entity arrow = arrows[0];
    const Bullet& bullet = World().Get<Bullet>(arrow);
    // One frame of flight has already bent it a little.
    EXPECT_NEAR(bullet.Speed, ShotTuning->BulletSpeed, 0.1f);
    EXPECT_GT(bullet.Direction.x, 0.99f);
    EXPECT_EQ(bullet.RemainingRichochetes, ShotTuning->MaxRicochetes);
    EXPECT_FLOAT_EQ(bullet.GravityModifier, ShotTuning->BulletGravityModifier);
    EXPECT_FLOAT_EQ(bullet.Impulse, ShotTuning->BulletImpulse);
    EXPECT_EQ(bullet.Source, BulletSource::Player);
    EXPECT_TRUE(bullet.ForwardPoint);
    EXPECT_TRUE(bullet.BloodParticles);
    EXPECT_TRUE(World().Has<Modules::LevelSpawner::LevelEntityTag>(arrow));
    EXPECT_NEAR(World().Get<Modules::Utils::LiveTime>(arrow).RemainingTime, ShotTuning->BulletLiveTime, 0.02f);
    EXPECT_FLOAT_EQ(ViewPosition(arrow).z, 0); // in the plane of play, though the bow stands at z = 3

    EXPECT_TRUE(Last().DoShoot);
    EXPECT_EQ(World().Get<BulletsInfo>(Level).BulletsAmmount, 1);
    EXPECT_EQ(Last().UIUpdates, 1);

    // One release, one arrow: the exit transition keeps it reloading.
    Step(20);
    EXPECT_EQ(Projectiles().size(), 1u);
    EXPECT_FALSE(Last().Reloading);
}

TEST_F(Shot, TheLastArrowTakesTheAmmunitionAwayAndAimingStops)
{
    Shoot({-100, 0});
    Step(20);
    Shoot({-100, 0});
    EXPECT_FALSE(World().Has<BulletsInfo>(Level));
    EXPECT_EQ(Projectiles().size(), 2u);
    Step(20);
    Pointer->Press(Px(0.5f, 0.5f));
    Step(10);
    EXPECT_FALSE(Last().Entering);
    EXPECT_FALSE(Last().Aiming);
}

TEST_F(Shot, OutsideARoundNothingFiresAndReloadingWaits)
{
    DrawTo(Px(0.5f, 0.5f), Px(0.4f, 0.5f));
    Pointer->Release();
    Step();
    ASSERT_TRUE(Last().Reloading);
    EndRound();
    Step(20); // the exit ends, but the spawner does not run
    EXPECT_TRUE(Last().Reloading);
    EXPECT_FALSE(Last().Exiting);
}

TEST_F(Shot, ReleasingInTheFrameTheDrawEndsShootsAnArrowThatOnlyFalls)
{
    Pointer->Press(Px(0.5f, 0.5f));
    Step(); // the hold begins here; a release back at this point would put the bow down
    Pointer->MoveTo(Px(0.4f, 0.4f));
    for (int i = 0; i < 30 && !Last().DoAimEnter; ++i)
        Step();
    ASSERT_TRUE(Last().DoAimEnter);
    Pointer->Release();
    Step();
    auto arrows = Projectiles();
    ASSERT_EQ(arrows.size(), 1u);
    const Bullet& bullet = World().Get<Bullet>(arrows[0]);
    EXPECT_NEAR(bullet.Direction.y, -1, 1e-6f);
    EXPECT_NEAR(bullet.Speed, ShotTuning->BulletGravityModifier / 60, 1e-4f);
}

TEST_F(Shot, ThePreviewShowsWhileAimedAndIsThePathTheArrowFlies)
{
    // The preview starts where the line is; put the bow in the plane so both start together.
    World().Get<AimingTarget>(Shooter).AimingRoot->GetSceneObject().GetTransform().Parent()->SetPosition({0, 0, 0});
    const engine::Vec2 drag(-110, -60);
    Pointer->Press(Px(0.5f, 0.5f));
    Step();
    Pointer->MoveTo(Px(0.5f, 0.5f) + drag);
    for (int i = 0; i < 30 && !Last().Aiming; ++i) {
        EXPECT_FALSE(Line->Enabled()); // drawing: no preview yet
        Step();
    }
    ASSERT_TRUE(Last().DoAimEnter); // the frame the bow is drawn
    EXPECT_TRUE(Line->Enabled());
    Step();
    ASSERT_EQ(Line->PositionCount(), BulletTrajectorySystem::PointCount);
    EXPECT_EQ(Line->GetPosition(0), Line->GetTransform().Position());

    // Turned off by someone else, it stays off: only the aim's arrival turns it on.
    Line->SetEnabled(false);
    Step();
    EXPECT_FALSE(Line->Enabled());
    Line->SetEnabled(true);

    std::vector<engine::Vec3> preview = Line->Positions();
    Pointer->Release();
    Step();
    EXPECT_FALSE(Line->Enabled());
    auto arrows = Projectiles();
    ASSERT_EQ(arrows.size(), 1u);
    // The preview was drawn from the pose of the last aimed frame; the arrow leaves from the
    // shoot point a frame into the exit, a hair away. Compare the paths' shapes from their
    // starts: frame k of the flight is point k + 1 of the preview.
    const engine::Vec3 start = ViewPosition(arrows[0]) - preview[1];
    for (int k = 1; k < 40; ++k) {
        const engine::Vec3 flown = ViewPosition(arrows[0]) - start;
        EXPECT_NEAR(glm::distance(flown, preview[size_t(k)]), 0.0f, 2e-3f) << "frame " << k;
        Step();
    }
}

// The preview casts the arrow's own rays: it never runs through what the arrow would meet.
// Level geometry (a post) bounces the arrow, so the line shows the bounce; a body takes it,
// so the line ends there.
TEST_F(Shot, ThePreviewStopsAtAPostAndShowsTheBounce)
{
    World().Get<AimingTarget>(Shooter).AimingRoot->GetSceneObject().GetTransform().Parent()->SetPosition({0, 0, 0});
    for (const bool body : {false, true}) {
        SCOPED_TRACE(body ? "a body" : "a post");
        Modules::ViewHub::ViewElement* view = body ? &CodeView("Body") : nullptr;
        engine::SceneObject& post = view ? view->GetSceneObject() : Create("Post");
        post.GetTransform().SetPosition({4, 1, 0});
        post.AddBehaviour<engine::BoxCollider>().Size = {0.3f, 10, 10};
        if (view)
            SpawnView(*view, World());
        Step(); // in the physics world from the next step

        DrawTo(Px(0.5f, 0.5f), Px(0.5f, 0.5f) + engine::Vec2(-150, 0)); // level, to the right
        ASSERT_TRUE(Line->Enabled());
        const std::vector<engine::Vec3> points = Line->Positions();
        float furthest = -1e9f;
        size_t atPost = points.size();
        for (size_t i = 0; i < points.size(); ++i) {
            furthest = std::max(furthest, points[i].x);
            if (atPost == points.size() && std::abs(points[i].x - 3.85f) < 1e-3f)
                atPost = i;
        }
        EXPECT_LE(furthest, 3.85f + 1e-3f) << "through the post";
        ASSERT_LT(atPost, points.size()) << "no point on the post's face";
        if (body) {
            EXPECT_EQ(atPost + 1, points.size()) << "the line goes on past a body";
        } else {
            ASSERT_EQ(points.size(), size_t(BulletTrajectorySystem::PointCount));
            EXPECT_LT(points.back().x, 3.0f) << "the bounce comes back";
        }
        Pointer->Release();
        Step(15);
        post.Destroy();
        Step();
    }
}

TEST_F(Shot, TheDotsFollowThePreviewAndGoWithIt)
{
    auto& dots = Line->GetSceneObject().AddBehaviour<TrajectoryDots>();
    Step();
    EXPECT_EQ(dots.VisibleDots(), 0);
    DrawTo(Px(0.5f, 0.5f), Px(0.4f, 0.45f));
    ASSERT_TRUE(Line->Enabled());
    EXPECT_EQ(dots.VisibleDots(), 21); // every other one of 41 points
    engine::SceneObject* holder = Scene().Find("ShootPoint dots");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->GetTransform().ChildCount(), 21u);
    const engine::Transform& last = *holder->GetTransform().Child(20);
    EXPECT_NEAR(glm::distance(last.Position(), Line->GetPosition(40)), 0, 1e-5f);
    EXPECT_LT(last.LocalScale().x, holder->GetTransform().Child(0)->LocalScale().x); // they shrink along the way

    Pointer->Release();
    Step();
    EXPECT_EQ(dots.VisibleDots(), 0);
    EXPECT_FALSE(holder->ActiveSelf());
    Line->GetSceneObject().Destroy();
    Step();
    EXPECT_FALSE(Scene().Find("ShootPoint dots", true));
}

} // namespace
