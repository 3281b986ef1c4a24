/*
 * Checks when physics callbacks arrive and what they carry, by dropping boxes onto a floor or
 * through trigger volumes and reading ContactRecorder logs afterwards. A test adds the recorder
 * before stepping, since an earlier begin would not be logged. Steps advances the physics world by
 * 0.02 s at a time, so 50 steps are one second, and the log sizes show that a lasting contact is
 * reported once and not on each step. The last test uses Step, which runs whole frames, while a
 * callback changes the scene.
 */
#include "PhysicsScene.h"

using namespace engine;
using physicstest::ContactRecorder;
using physicstest::PhysicsTest;

namespace {

class ContactEventsTest : public PhysicsTest {};

TEST_F(ContactEventsTest, LandingBodyReportsOneCollisionBeginOnEachSide)
{
    BoxCollider& floor = Floor();
    auto& floorLog = floor.GetSceneObject().AddBehaviour<ContactRecorder>();
    // The underside has 2.5 units to fall to the floor at y = 0: about 0.71 s, or 36 steps, ending
    // near 7 units/s.
    Rigidbody& box = DynamicBox("Box", {0, 3, 0});
    auto& boxLog = box.GetSceneObject().AddBehaviour<ContactRecorder>();

    Steps(150); // falls, lands, comes to rest and stays there for over a second

    ASSERT_EQ(boxLog.Collisions.size(), 1u);
    ASSERT_EQ(floorLog.Collisions.size(), 1u);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);

    const Collision& onBox = boxLog.Collisions[0];
    EXPECT_EQ(onBox.Collider.Get(), &floor);
    // The floor is a collider without a Rigidbody, so this reference stays empty while collider
    // and transform are filled in.
    EXPECT_TRUE(onBox.Rigidbody.IsEmpty());
    EXPECT_EQ(onBox.Transform.Get(), &floor.GetTransform());
    ASSERT_FALSE(onBox.Contacts.empty());
    EXPECT_GT(onBox.Contacts[0].Normal.y, 0.9f); // pushes the box up
    EXPECT_GT(onBox.RelativeVelocity.y, 5.0f);   // the floor came at the box from below at ~7 m/s
    EXPECT_GT(onBox.Impulse.y, 0.0f);

    // The same contact seen from the floor: normal and relative velocity change sign, and there is
    // now a body to name.
    const Collision& onFloor = floorLog.Collisions[0];
    EXPECT_EQ(onFloor.Rigidbody.Get(), &box);
    EXPECT_EQ(onFloor.Transform.Get(), &box.GetTransform());
    EXPECT_LT(onFloor.Contacts[0].Normal.y, -0.9f);
    EXPECT_LT(onFloor.RelativeVelocity.y, -5.0f);
}

TEST_F(ContactEventsTest, SeparatingAndTouchingAgainIsANewBegin)
{
    Floor();
    Rigidbody& box = DynamicBox("Box", {0, 0.5f, 0});
    auto& log = box.GetSceneObject().AddBehaviour<ContactRecorder>();
    Steps(10);
    ASSERT_EQ(log.Collisions.size(), 1u);

    // At 6 units/s the flight lasts 2 * 6 / 9.81 = 1.22 s, about 61 steps, so 100 steps cover the
    // landing.
    box.SetVelocity({0, 6, 0}); // up and back down
    Steps(100);
    EXPECT_EQ(log.Collisions.size(), 2u);
}

TEST_F(ContactEventsTest, TriggerReportsAnEnteringColliderOnceAndDoesNotStopIt)
{
    SceneObject& zone = Object("Zone", {0, 0, 0});
    // Spans y from -0.5 to 0.5, inside the ball's path: 1.2 s of fall from y = 2 ends near y = -5.
    BoxCollider& zoneCollider = Box(zone, {4, 1, 4});
    zoneCollider.IsTrigger = true;
    auto& zoneLog = zone.AddBehaviour<ContactRecorder>();

    Rigidbody& ball = DynamicBox("Ball", {0, 2, 0});
    auto& ballLog = ball.GetSceneObject().AddBehaviour<ContactRecorder>();

    Steps(60);

    ASSERT_EQ(zoneLog.TriggerEnters.size(), 1u);
    EXPECT_EQ(zoneLog.TriggerEnters[0].Get(), ball.GetSceneObject().GetBehaviour<BoxCollider>());
    ASSERT_EQ(ballLog.TriggerEnters.size(), 1u);
    EXPECT_EQ(ballLog.TriggerEnters[0].Get(), &zoneCollider);
    EXPECT_TRUE(zoneLog.Collisions.empty());
    EXPECT_TRUE(ballLog.Collisions.empty());
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f); // fell straight through
}

TEST_F(ContactEventsTest, FloorTurnedTriggerLetsARestingBodyThroughAndReportsItEntering)
{
    BoxCollider& floor = Floor();
    Rigidbody& box = DynamicBox("Box", {0, 0.5f, 0});
    auto& log = box.GetSceneObject().AddBehaviour<ContactRecorder>();
    Steps(120); // resting, asleep
    ASSERT_EQ(log.Collisions.size(), 1u);

    // Switched while the box rests on it: the overlap now counts as an entry, and the collision
    // log keeps its single begin.
    floor.IsTrigger = true;
    Steps(30);
    EXPECT_LT(box.GetTransform().Position().y, 0.0f);
    ASSERT_EQ(log.TriggerEnters.size(), 1u);
    EXPECT_EQ(log.TriggerEnters[0].Get(), &floor);
    EXPECT_EQ(log.Collisions.size(), 1u);
}

TEST_F(ContactEventsTest, ChildColliderEventsReachTheBodyObjectAndTheColliderObject)
{
    Floor();
    SceneObject& parent = Object("Body", {0, 3, 0});
    auto& body = parent.AddBehaviour<Rigidbody>();
    auto& parentLog = parent.AddBehaviour<ContactRecorder>();
    // Positions are in world space, so the foot sits one unit below the body although it is its
    // child.
    SceneObject& foot = Object("Foot", {0, 2, 0}, &parent);
    BoxCollider& footCollider = Box(foot);
    auto& footLog = foot.AddBehaviour<ContactRecorder>();

    Steps(100);

    EXPECT_EQ(footCollider.AttachedRigidbody(), &body);
    ASSERT_EQ(parentLog.Collisions.size(), 1u);
    ASSERT_EQ(footLog.Collisions.size(), 1u);
    EXPECT_EQ(parentLog.Collisions[0].ThisCollider.Get(), &footCollider);
    // The body hangs one unit above its only collider, which rests on the floor.
    EXPECT_NEAR(parent.GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_NEAR(foot.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactEventsTest, KinematicAndStaticTouchingReportNothing)
{
    Floor();
    Rigidbody& platform = DynamicBox("Platform", {0, 0.5f, 0});
    platform.IsKinematic = true;
    auto& log = platform.GetSceneObject().AddBehaviour<ContactRecorder>();
    Steps(10);
    EXPECT_TRUE(log.Collisions.empty());

    // The box has not moved; the change of body type alone brings the begin.
    platform.IsKinematic = false; // now it is a dynamic body resting on the floor
    Steps(10);
    EXPECT_EQ(log.Collisions.size(), 1u);
}

TEST_F(ContactEventsTest, CallbacksMayDestroyAndDisableWhatTheyTouch)
{
    // A behaviour that removes the other side in its callback must not upset the step.
    struct Breaker : Behaviour {
        void OnCollisionBegin(const Collision& c) override
        {
            if (Collider* other = c.Collider.Get())
                other->GetSceneObject().SetActive(false);
        }
    };
    Floor();
    // A has half a unit to fall. Once its landing switches the floor off nothing holds it, so it
    // ends below y = 0.
    Rigidbody& a = DynamicBox("A", {0, 1, 0});
    a.GetSceneObject().AddBehaviour<Breaker>();
    DynamicBox("B", {0, 2.2f, 0});
    Step(60);
    EXPECT_FALSE(Scene().Find("Floor")); // deactivated by the first landing
    EXPECT_LT(a.GetTransform().Position().y, 0.0f);
}

} // namespace
