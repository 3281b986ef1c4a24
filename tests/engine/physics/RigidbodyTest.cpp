/*
 * Steps rigid bodies through the fixture's physics world and checks the velocity, place or ray hit
 * that results. Steps counts physics steps of 0.02 s, while Step counts frames, which may fall
 * between two steps. Pushes wait for the next step, whereas a raycast already sees an object
 * switched off, destroyed or disabled since the last one. The later tests check what is drawn
 * between steps and when new bodies enter the world.
 */
#include "PhysicsScene.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class RigidbodyTest : public PhysicsTest {};

struct ForceCase {
    const char* Name;
    ForceMode Mode;
    float ExpectedSpeed; // after one 0.02 s step of a 10-unit push on a body of mass 2
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepGivesTheExactVelocityChange)
{
    Rigidbody& body = DynamicBox("Body", {0, 5, 0}, 2.0f);
    body.UseGravity = false;
    body.AngularDrag = 0;
    // A new body enters the world with a step or query, so this step takes it in, still at rest,
    // before the push.
    Steps(1);

    body.AddForce({10, 0, 0}, GetParam().Mode);
    EXPECT_EQ(body.Velocity(), Vec3(0)) << "applied at the next step, not at once";
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().ExpectedSpeed, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);

    // A Force push that stayed on would reach 0.2 here instead of 0.1.
    Steps(1); // a continuous force lasts one step only
    EXPECT_NEAR(body.Velocity().x, GetParam().ExpectedSpeed, 1e-5f);
}

// The push of 10 gives 0.1 as Force (time and mass count), 0.2 as Acceleration (time only), 5 as
// Impulse (mass only) and 10 as VelocityChange (neither).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f * 0.02f / 2.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Content names a mode by its number, so reordering the enum would change what existing content
// does without any compile error.
TEST_F(RigidbodyTest, ForceModesKeepTheirContentNumbers)
{
    EXPECT_EQ(int(ForceMode::VelocityChange), 2); // "force mode 2"
    EXPECT_EQ(int(ForceMode::Impulse), 1);
    EXPECT_EQ(int(ForceMode::Force), 0);
}

TEST_F(RigidbodyTest, GravityFrozenAxesAndKinematicBodiesShapeWhatForcesDo)
{
    Rigidbody& falling = DynamicBox("Falling", {0, 10, 0});
    Steps(1);
    EXPECT_NEAR(falling.Velocity().y, -9.81f * 0.02f, 1e-4f);

    // Turning gravity off keeps the speed already gained; five more steps of gravity would add
    // another -0.981.
    falling.UseGravity = false; // switched at run time
    Vec3 before = falling.Velocity();
    Steps(5);
    EXPECT_NEAR(falling.Velocity().y, before.y, 1e-4f);

    Rigidbody& rail = DynamicBox("Rail", {5, 10, 0});
    rail.UseGravity = false;
    // Each push below has a free and a frozen part: x gets its 3, while y and the spin must stay
    // exactly zero.
    rail.Constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rail.AddForce({3, 3, 0}, ForceMode::VelocityChange);
    rail.AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rail.Velocity().x, 3.0f, 1e-5f);
    EXPECT_EQ(rail.Velocity().y, 0.0f);
    EXPECT_EQ(rail.AngularVelocity(), Vec3(0));

    Rigidbody& held = DynamicBox("Held", {-5, 10, 0});
    held.IsKinematic = true;
    held.AddForce({100, 0, 0}, ForceMode::VelocityChange); // a kinematic body ignores pushes
    // A dynamic body at this speed would move 10 units in five steps and fall as well; the held
    // one must not move at all.
    Steps(5);
    EXPECT_EQ(held.GetTransform().Position(), Vec3(-5, 10, 0));
}

TEST_F(RigidbodyTest, ForceAtAPointOffTheCentreSpinsTheBody)
{
    Rigidbody& body = DynamicBox("Body", {0, 5, 0});
    body.UseGravity = false;
    Steps(1);
    // The lever of 0.5 along x and the impulse of 10 along y give an angular impulse of 5 about
    // +z. The linear part is not reduced by the offset.
    body.AddForceAtPosition({0, 10, 0}, body.WorldCenterOfMass() + Vec3(0.5f, 0, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, 10.0f, 1e-4f);
    EXPECT_GT(body.AngularVelocity().z, 1.0f); // counter-clockwise about +z
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithinItsRadiusOnly)
{
    Rigidbody& nearBody = DynamicBox("Near", {2, 0, 0});
    Rigidbody& farBody = DynamicBox("Far", {20, 0, 0});
    for (Rigidbody* b : {&nearBody, &farBody})
        b->UseGravity = false;
    Steps(1);
    // The push fades linearly with the distance to the body's centre: 2 of 4 units out leaves 10 *
    // (1 - 2/4) = 5. The far body, at 20, is outside the radius.
    nearBody.AddExplosionForce(10, Vec3(0), 4, 0, ForceMode::VelocityChange);
    farBody.AddExplosionForce(10, Vec3(0), 4, 0, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(nearBody.Velocity().x, 5.0f, 1e-3f); // half way out: half the push
    EXPECT_EQ(farBody.Velocity(), Vec3(0));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndMovePositionPushes)
{
    Rigidbody& pusher = DynamicBox("Pusher", {0, 0.5f, 0});
    pusher.IsKinematic = true;
    Steps(1);

    pusher.GetTransform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(pusher.Position().y, 5.0f, 1e-5f);
    // The ray proves that the collider moved too, not only the reported position: the box's top is
    // half a unit above its centre at 5.
    auto hit = World->Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Point.y, 5.5f, 1e-3f);

    // Gliding with MovePosition moves the transform after the step and carries a velocity.
    pusher.MovePosition({0.2f, 5, 0});
    Steps(1);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.2f, 1e-5f);
    // The velocity is derived from the glide: 0.2 units in one 0.02 s step is 10 units per second.
    EXPECT_NEAR(pusher.Velocity().x, 10.0f, 1e-2f);
}

TEST_F(RigidbodyTest, SettingTheTransformOfADynamicBodyTeleportsIt)
{
    Rigidbody& body = DynamicBox("Body", {0, 20, 0});
    Steps(10);
    Vec3 velocity = body.Velocity();
    body.GetTransform().SetPosition({7, 30, 0});
    Steps(1);
    EXPECT_NEAR(body.GetTransform().Position().x, 7.0f, 1e-4f);
    // The teleport keeps the velocity. The step adds gravity first and then moves by the new
    // speed: about -1.96 becomes -2.16, so y ends near 29.957.
    EXPECT_NEAR(body.GetTransform().Position().y, 30.0f + (velocity.y - 9.81f * 0.02f) * 0.02f, 1e-3f);
}

TEST_F(RigidbodyTest, DeactivatedObjectLeavesTheSimulationAndComesBack)
{
    BoxCollider& floor = Floor();
    Rigidbody& box = DynamicBox("Box", {0, 0.5f, 0});
    Steps(120); // at rest, asleep
    ASSERT_TRUE(World->Raycast({0, 5, 0}, {0, -1, 0}, 10));

    box.GetSceneObject().SetActive(false);
    // No step runs between the switch and these checks; the body and the ray must show the change
    // by themselves.
    EXPECT_FALSE(box.IsSimulated());
    auto hit = World->Raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), &floor); // the box is no longer there

    box.GetSceneObject().SetActive(true);
    hit = World->Raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Rigidbody.Get(), &box);

    // Taking the floor away wakes the sleeping box, which falls.
    floor.GetSceneObject().SetActive(false);
    // In 0.6 s of free fall the box drops about 1.8 units; one left asleep would hang at 0.5.
    Steps(30);
    EXPECT_LT(box.GetTransform().Position().y, -0.5f);
}

TEST_F(RigidbodyTest, DestroyedObjectLeavesTheSimulationAtOnce)
{
    SceneObject& wall = Object("Wall", {0, 0, 5});
    Box(wall);
    ASSERT_TRUE(World->Raycast({0, 0, 0}, {0, 0, 1}, 10));
    wall.Destroy(); // removal is deferred to the end of the frame; physics lets go now
    EXPECT_FALSE(World->Raycast({0, 0, 0}, {0, 0, 1}, 10));
    Step();
    EXPECT_EQ(World->ColliderCount(), 0u);
}

TEST_F(RigidbodyTest, ColliderUnderADisabledBodyIsSuspended)
{
    Rigidbody& body = DynamicBox("Body", {0, 0, 5});
    ASSERT_TRUE(World->Raycast({0, 0, 0}, {0, 0, 1}, 10));
    body.SetEnabled(false);
    // With its body disabled, the collider must not stay behind as a static obstacle, although its
    // object is still active.
    EXPECT_FALSE(World->Raycast({0, 0, 0}, {0, 0, 1}, 10));
    body.SetEnabled(true);
    EXPECT_TRUE(World->Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(RigidbodyTest, ReparentingAColliderMovesItToTheNewBody)
{
    Rigidbody& a = DynamicBox("A", {0, 10, 0});
    Rigidbody& b = DynamicBox("B", {5, 10, 0});
    a.UseGravity = b.UseGravity = false;
    SceneObject& part = Object("Part", {0, 9, 0}, &a.GetSceneObject());
    BoxCollider& collider = Box(part, Vec3(0.5f));
    Steps(1);
    EXPECT_EQ(collider.AttachedRigidbody(), &a);

    // The part keeps its world place, so it stays at x = 0 while its new body is at x = 5.
    part.GetTransform().SetParent(&b.GetTransform(), true);
    b.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(collider.AttachedRigidbody(), &b);
    EXPECT_NEAR(part.GetTransform().Position().z, 0.2f, 1e-3f); // carried along by B
    // The ray runs through the part's own place, 5 units to the side of B, so only the moved
    // collider can be what it hits.
    auto hit = World->Raycast({0, 9, -10}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), &collider);
    EXPECT_EQ(hit->Rigidbody.Get(), &b);
}

} // namespace

// Frames fall between physics steps; what is drawn lies between the last two steps, and a
// body placed by hand has nothing to blend from.
TEST_F(RigidbodyTest, BodiesAreDrawnBetweenTheirLastTwoStepsAndNeverSmearedAcrossAPlacement)
{
    Time().timeScale = 0.6f; // 1/60 s frames of 0.01 s game time: half a step each
    Rigidbody& body = DynamicBox("Body", {0, 5, 0});
    body.UseGravity = false;
    body.AngularDrag = 0;
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 0, 2});
    SceneObject& mesh = Object("Mesh", {0, 6, 0}, &body.GetSceneObject());
    Transform& t = body.GetTransform();
    // Reads the rotation out of the drawn matrix, which works because the transforms here are not
    // scaled.
    const auto drawnRotation = [](const Transform& x, float blend) { return glm::quat_cast(glm::mat3(x.DrawMatrix(blend))); };

    Step(1);
    EXPECT_EQ(t.DrawPosition(Time().physicsBlend), Vec3(0, 5, 0)) << "not stepped yet: drawn where it is";
    Step(3); // the first step in frame 2, the second in frame 4
    // The pose one step back is rebuilt from the speeds: 10 * 0.02 = 0.2 units along x, and below
    // 2 * 0.02 = 0.04 radians about z.
    const Vec3 p1 = t.Position() - Vec3(0.2f, 0, 0);
    const Vec3 p2 = t.Position();
    const Quat r2 = t.Rotation();
    const Quat r1 = glm::angleAxis(-0.04f, Vec3(0, 0, 1)) * r2;
    // Frame 5 runs no step, so drawing lies half way between the steps of frames 2 and 4.
    Step(1);
    ASSERT_NEAR(Time().physicsBlend, 0.5f, 1e-4f);
    EXPECT_EQ(t.Position(), p2) << "the game sees the last step";
    const float blend = Time().physicsBlend;
    const Vec3 drawn = t.DrawPosition(blend);
    EXPECT_NEAR(glm::distance(drawn, glm::mix(p1, p2, 0.5f)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(drawnRotation(t, blend), glm::slerp(r1, r2, 0.5f))), 1.0f, 1e-6f);
    const Vec3 meshDrawn = drawn + glm::slerp(r1, r2, 0.5f) * Vec3(0, 1, 0);
    EXPECT_NEAR(glm::distance(mesh.GetTransform().DrawPosition(blend), meshDrawn), 0.0f, 1e-4f) << "a child goes along";
    EXPECT_NEAR(glm::distance(t.DrawPosition(1.0f), p2), 0.0f, 1e-5f);

    // Placed by hand between steps: drawn there at once, and the next step starts from there.
    t.SetPosition({0, 20, 0});
    // The blend is still 0.5, so a remembered old pose would show up here as a point half way to
    // the new place.
    EXPECT_EQ(t.DrawPosition(blend), Vec3(0, 20, 0));
    EXPECT_NEAR(glm::distance(mesh.GetTransform().DrawPosition(blend), Vec3(0, 20, 0) + r2 * Vec3(0, 1, 0)), 0.0f, 1e-5f);
    Step(1);
    ASSERT_NEAR(Time().physicsBlend, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(t.DrawPosition(0.0f), Vec3(0, 20, 0)), 0.0f, 1e-5f) << "not swept from the old place";
    // The step covers 0.2 units from the new place, so half of it is 0.1.
    EXPECT_NEAR(glm::distance(t.DrawPosition(0.5f), Vec3(0.1f, 20, 0)), 0.0f, 1e-4f);

    // A body made between steps is drawn where it was made, and its first step starts there.
    Rigidbody& fresh = DynamicBox("Fresh", {5, 5, 0});
    EXPECT_EQ(fresh.GetTransform().DrawPosition(blend), Vec3(5, 5, 0));
    // The next step falls in the second of these frames, which leaves the blend at 0: the start of
    // that step is drawn.
    Step(2);
    ASSERT_NEAR(Time().physicsBlend, 0.0f, 1e-4f);
    EXPECT_LT(fresh.GetTransform().Position().y, 5.0f) << "it has fallen a step";
    EXPECT_NEAR(glm::distance(fresh.GetTransform().DrawPosition(0.0f), Vec3(5, 5, 0)), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ASyncAskedForAtTheFrameEndTakesTheNewBodiesInThenOnce)
{
    DynamicBox("First", {0, 5, 0});
    World->EndFrame();
    EXPECT_EQ(World->BodyCount(), 0u); // not asked for: left to the next query or step
    World->SyncAtFrameEnd();
    World->EndFrame();
    EXPECT_EQ(World->BodyCount(), 1u);
    DynamicBox("Second", {3, 5, 0});
    // The earlier request was used up by one frame end, so the second body has to wait.
    World->EndFrame();
    EXPECT_EQ(World->BodyCount(), 1u);
}
