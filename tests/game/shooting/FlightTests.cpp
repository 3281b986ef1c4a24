// Flight and collision: rays ahead of the move, hit records, the player's own arrows, the
// side rays, falling, leaving the screen, sticking (push, then the limb comes off with the
// arrow in it) and spinning.

#include "game/shooting/ShootingFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Limb.h"
#include "game/characters/RagdollComponent.h"
#include "game/shooting/BulletTemplate.h"
#include "views/EntityRef.h"
#include "views/ViewElement.h"

#include <cmath>

using namespace shootingtest;
using Modules::ViewHub::EngineView;

namespace {

class Flight : public ShootingTest {
protected:
    void SetUp() override
    {
        // Stand-in for the hit systems: a hit entity that wants arrows stuck gets them stuck.
        AfterStuck = [this](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<viewtest::FnSystem>([this](ecs::World& w) {
                for (ecs::Entity e : w.Filter<BulletHit>().End()) {
                    const BulletHit hit = w.Get<BulletHit>(e);
                    Hits.push_back(hit);
                    HitEntities.push_back(e);
                    if (!Sticky || !w.IsAlive(hit.Bullet))
                        continue;
                    auto& tag = w.Get<BulletStuckTag>(hit.Bullet);
                    tag.Other = hit.OtherCollider;
                    if (auto* ragdoll = w.TryGet<RagdollComponent>(e)) {
                        tag.RagdollComponent = *ragdoll;
                        tag.HasRagdoll = true;
                    }
                }
                for (ecs::Entity e : w.Filter<BulletCollided>().End())
                    Collisions.push_back({e, w.Get<BulletCollided>(e)});
            }));
        };
        Start();
        Play(5);
    }

    // An arrow from the real blueprint, flying from `at` along `direction`.
    ecs::Entity Arrow(engine::Vec3 at, engine::Vec3 direction, float speed, BulletSource source = BulletSource::Player)
    {
        engine::SceneObject& copy = Scene().Instantiate(*ShotTuning->Arrow, at, engine::LookRotation(direction));
        ecs::Entity arrow = World().NewEntity();
        copy.GetBehaviour<Modules::ViewHub::ViewElement>()->Spawn(arrow, World());
        auto& bullet = World().Get<Bullet>(arrow);
        bullet.Direction = glm::normalize(direction);
        bullet.Speed = speed;
        bullet.GravityModifier = 0;
        bullet.Source = source;
        bullet.Impulse = 7;
        return arrow;
    }
    // A view with a box collider (a body when `mass` > 0).
    ecs::Entity Target(const char* name, engine::Vec3 at, engine::Vec3 size, float mass = 0)
    {
        auto& view = CodeView(name);
        view.GetTransform().SetPosition(at);
        view.GetSceneObject().AddBehaviour<engine::BoxCollider>().Size = size;
        if (mass > 0) {
            auto& body = view.GetSceneObject().AddBehaviour<engine::Rigidbody>();
            body.Mass = mass;
            body.UseGravity = false;
        }
        return SpawnView(view, World());
    }
    engine::SceneObject& Wall(engine::Vec3 at, engine::Vec3 size)
    {
        auto& wall = Create("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddBehaviour<engine::BoxCollider>().Size = size;
        return wall;
    }

    struct Collided {
        ecs::Entity Projectile;
        BulletCollided Record;
    };
    bool Sticky = false;
    std::vector<BulletHit> Hits;
    std::vector<ecs::Entity> HitEntities;
    std::vector<Collided> Collisions;
};


TEST_F(Flight, AWallOfNoEntityMarksTheArrowOnlyAndTheRayLooksOnlyAsFarAsTheFrameGoes)
{
    Wall({5, 1, 0}, {1, 4, 4});
    ecs::Entity arrow = Arrow({0, 1, 0}, {1, 0, 0}, 60); // 1 unit a frame
    Step(4); // the tip has flown 0 -> 4
    EXPECT_TRUE(Collisions.empty()); // the face at 4.5 was not within a frame's reach yet
    Step();
    ASSERT_EQ(Collisions.size(), 1u);
    EXPECT_EQ(Collisions[0].Projectile, arrow);
    EXPECT_TRUE(Collisions[0].Record.Other.IsNull());
    EXPECT_NEAR(Collisions[0].Record.HitPoint.x, 4.5f, 1e-3f);
    EXPECT_NEAR(Collisions[0].Record.HitNormal.x, -1, 1e-4f);
    EXPECT_TRUE(Hits.empty());
    Step();
    EXPECT_FALSE(World().Has<BulletCollided>(arrow)); // one frame only
}

TEST_F(Flight, AnEntityHitGetsTheWholeRecordAndTwoArrowsInAFrameLeaveTheLater)
{
    ecs::Entity dummy = Target("Dummy", {3, 1, 0}, {1, 2, 1});
    ecs::Entity first = Arrow({0, 1.5f, 0}, {1, 0, 0}, 120);
    ecs::Entity second = Arrow({0, 0.5f, 0}, {1, 0, 0}, 120);
    Step(2);
    ASSERT_EQ(Hits.size(), 1u);
    EXPECT_EQ(HitEntities[0], dummy);
    const BulletHit& hit = Hits[0];
    EXPECT_EQ(hit.Bullet, second);
    EXPECT_NEAR(hit.HitPoint.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.HitDirection.x, 1, 1e-5f);
    EXPECT_FLOAT_EQ(hit.Impulse, 7);
    EXPECT_EQ(hit.OtherCollider.Get(), World().Get<EngineView>(dummy).GameObject->GetBehaviour<engine::Collider>());
    EXPECT_EQ(hit.BulletComponent.Source, BulletSource::Player);
    EXPECT_EQ(Collisions.size(), 2u); // both arrows are marked
    for (const auto& c : Collisions)
        EXPECT_EQ(c.Record.Other, dummy);
    (void)first;
}

TEST_F(Flight, ThePlayersOwnArrowsPassThroughThePlayerButAnEnemysDoNot)
{
    ecs::Entity player = Target("Player", {3, 1, 0}, {1, 2, 1});
    World().Get<Player>(player);
    ecs::Entity own = Arrow({0, 1, 0}, {1, 0, 0}, 120);
    Step(2);
    EXPECT_TRUE(Hits.empty());
    EXPECT_TRUE(Collisions.empty());
    EXPECT_GT(ViewPosition(own).x, 3.5f); // flew on

    Arrow({0, 1, 0}, {1, 0, 0}, 120, BulletSource::Enemy);
    Step(2);
    ASSERT_EQ(Hits.size(), 1u);
    EXPECT_EQ(HitEntities[0], player);
    ASSERT_EQ(Collisions.size(), 1u);
}

TEST_F(Flight, SideRaysFindWhatSitsJustOffThePlaneOnlyWhenTheyAreOn)
{
    // A thin post 0.4 units nearer the camera (which stands on -z): the flight line at
    // z = 0 misses it.
    Target("Post", {3, 1, -0.4f}, {0.2f, 4, 0.1f});
    for (bool triple : {false, true}) {
        ShotTuning->ThripleRaycasing = triple;
        Hits.clear();
        ecs::Entity arrow = Arrow({0, 1, 0}, {1, 0, 0}, 120);
        Step(3);
        EXPECT_EQ(Hits.size(), triple ? 1u : 0u) << triple;
        World().DelEntity(arrow);
        Step();
    }
}

TEST_F(Flight, AnArrowFallsUnderItsGravityFacingItsFlightAndAStillOneOnlyFalls)
{
    ecs::Entity arrow = Arrow({0, 5, 0}, {1, 0, 0}, 30);
    World().Get<Bullet>(arrow).GravityModifier = 18;
    ecs::Entity still = Arrow({2, 5, 0}, {1, 0, 0}, 0);
    World().Get<Bullet>(still).GravityModifier = 18;
    Step(30);
    // Half a second at 18 units/s^2, in frame steps: v = 9, y = -(9 * 31 / 60) / 2 ... as the
    // frames add it up: sum over k of k * 18 / 3600.
    const float drop = 18.0f / 3600 * 30 * 31 / 2;
    EXPECT_NEAR(ViewPosition(arrow).y, 5 - drop, 1e-3f);
    EXPECT_NEAR(ViewPosition(arrow).x, 15.0f, 1e-3f);
    const Bullet& bullet = World().Get<Bullet>(arrow);
    const engine::Vec3 facing = World().Get<EngineView>(arrow).Transform->Forward();
    EXPECT_NEAR(glm::dot(facing, bullet.Direction), 1, 1e-5f);
    EXPECT_LT(bullet.Direction.y, -0.2f);
    EXPECT_NEAR(ViewPosition(still).x, 2, 1e-5f);
    EXPECT_NEAR(ViewPosition(still).y, 5 - drop, 1e-3f);
}

TEST_F(Flight, AnArrowOutOfSightGoesHalfASecondLater)
{
    ecs::Entity arrow = Arrow({0, 1, 0}, {0, 1, 0}, 240); // straight up, quickly out of the picture
    int frames = 0;
    while (!World().Has<Modules::Utils::DestroyTag>(arrow) && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(World().Has<Modules::Utils::DestroyTag>(arrow));
    const float set = World().Get<Modules::Utils::DestroyTag>(arrow).DestroyTime;
    EXPECT_NEAR(set, 0.5f, 0.02f);
    Step(10);
    ASSERT_TRUE(World().IsAlive(arrow));
    EXPECT_LT(World().Get<Modules::Utils::DestroyTag>(arrow).DestroyTime, set - 0.1f); // counted down, not set again
    Step(30);
    EXPECT_FALSE(World().IsAlive(arrow));
}

TEST_F(Flight, AStuckArrowRidesTheBodyAndPushesItAlongTheShotForAFifthOfASecond)
{
    Sticky = true;
    ecs::Entity crate = Target("Crate", {3, 1, 0}, {1, 1, 1}, 2);
    ecs::Entity arrow = Arrow({0, 1, 0}, {1, 0, 0}, 120);
    Step(2); // the hit frame: the tag is raised after the flight systems ran
    ASSERT_TRUE(World().Has<BulletStuckTag>(arrow));
    const float taggedAt = ViewPosition(arrow).x;
    Step(); // the tag becomes BulletStuck only after one more ray and move
    ASSERT_TRUE(World().Has<BulletStuck>(arrow));
    EXPECT_NEAR(ViewPosition(arrow).x, taggedAt + 2, 1e-4f);
    auto* crateTransform = World().Get<EngineView>(crate).Transform.Get();
    EXPECT_EQ(World().Get<EngineView>(arrow).Transform->Parent(), crateTransform);

    auto* body = World().Get<EngineView>(crate).GameObject->GetBehaviour<engine::Rigidbody>();
    Step(20);
    // About twelve frames of one unit per second each, along the shot.
    EXPECT_NEAR(body->Velocity().x, 12.0f, 1.5f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
    const engine::Vec3 offset = ViewPosition(arrow) - crateTransform->Position();
    Step(10);
    EXPECT_NEAR(glm::distance(ViewPosition(arrow) - crateTransform->Position(), offset), 0, 1e-3f); // it rides along
    EXPECT_NEAR(body->Velocity().x, 12.0f, 1.5f); // no more pushing
    EXPECT_FALSE(World().Get<BulletStuck>(arrow).tearedOff);
    EXPECT_EQ(World().Get<EngineView>(arrow).Transform->Parent(), crateTransform); // no ragdoll: stays
}

TEST_F(Flight, OnARagdollTheLimbComesOffWithTheArrowInIt)
{
    Sticky = true;
    // Body (dynamic) / Arm (its part collider); the limb model waits inactive under the arm.
    ecs::Entity dummy = Target("Dummy", {3, 1, 0}, {0.2f, 0.2f, 0.2f}, 3);
    auto& bodyObject = *World().Get<EngineView>(dummy).GameObject;
    auto& arm = Create("Arm", &bodyObject);
    arm.GetTransform().SetLocalPosition({0, 0.5f, 0});
    auto& part = arm.AddBehaviour<engine::BoxCollider>();
    part.Size = {1, 0.4f, 1};
    auto& limbObject = Create("ArmLimb", &arm);
    auto& limbBody = limbObject.AddBehaviour<engine::Rigidbody>();
    limbBody.IsKinematic = true;
    limbBody.UseGravity = false;
    auto& limbCollider = limbObject.AddBehaviour<engine::BoxCollider>();
    limbCollider.SetEnabled(false);
    auto& limb = limbObject.AddBehaviour<Limb>();
    limb.ParentCollider = &part;
    limb.Root = &arm.GetTransform();
    limb.rBody = &limbBody;
    limb.selfCollider = &limbCollider;
    limbObject.SetActive(false);
    auto& ragdoll = World().Get<RagdollComponent>(dummy);
    ragdoll.Limbs.emplace_back(&limb);

    ecs::Entity arrow = Arrow({0, 1.5f, 0}, {1, 0, 0}, 120);
    Step(3);
    ASSERT_TRUE(World().Has<BulletStuck>(arrow));
    EXPECT_EQ(World().Get<BulletStuck>(arrow).ParentCollider.Get(), &part);
    EXPECT_EQ(World().Get<EngineView>(arrow).Transform->Parent(), &arm.GetTransform());
    Step(14); // past the push
    ASSERT_TRUE(World().Get<BulletStuck>(arrow).tearedOff);
    EXPECT_TRUE(limb.tearedOff);
    EXPECT_EQ(World().Get<EngineView>(arrow).Transform->Parent(), &limbObject.GetTransform());
    EXPECT_FALSE(limbBody.IsKinematic);
    auto* dummyBody = bodyObject.GetBehaviour<engine::Rigidbody>();
    EXPECT_GT(limbBody.Velocity().x, 5.0f); // flies on with the body's speed
    EXPECT_NEAR(limbBody.Velocity().x, dummyBody->Velocity().x, 2.0f);
}

TEST_F(Flight, ASpinningPartTurnsThreeTimesASecondUntilItSticks)
{
    ecs::Entity star = Arrow({0, 1, 0}, {1, 0, 0}, 0);
    auto& blade = Create("Blade", World().Get<EngineView>(star).GameObject.Get());
    World().Get<RotateThis>(star).TransformForRotate = &blade.GetTransform();
    Step(5); // a twelfth of a second: -90 degrees about its up axis
    EXPECT_NEAR(blade.GetTransform().LocalEulerAngles().y, 270.0f, 0.01f);
    World().Get<BulletStuck>(star);
    Step(5);
    EXPECT_NEAR(blade.GetTransform().LocalEulerAngles().y, 270.0f, 0.01f);
}

TEST_F(Flight, OnlyABulletTemplateThatNamesASpinningPartMakesItSpin)
{
    ecs::Entity arrow = Arrow({0, 1, 0}, {1, 0, 0}, 0);
    EXPECT_FALSE(World().Has<RotateThis>(arrow));

    auto& view = Create("Star");
    auto& blade = Create("Blade", &view);
    auto& element = view.AddBehaviour<BulletTemplate>();
    element.TransformForRotate = &blade.GetTransform();
    element.ForwardPoint = &view.GetTransform();
    ecs::Entity star = SpawnView(element, World());
    ASSERT_TRUE(World().Has<RotateThis>(star));
    EXPECT_EQ(World().Get<RotateThis>(star).TransformForRotate.Get(), &blade.GetTransform());
    EXPECT_EQ(World().Get<Bullet>(star).ForwardPoint.Get(), &view.GetTransform());
}

} // namespace
