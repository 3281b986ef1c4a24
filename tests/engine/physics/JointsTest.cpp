/*
 * Builds hanging chains, a carried load and a door, then checks that joints hold, release,
 * reconnect, break and respect limits. A joint with no ConnectedBody ties its object to the world;
 * with one it ties two bodies. Tests run a step after a change before asking IsConnected or
 * pushing, so that the physics world has taken the change in. Steps does not end a frame, so a
 * joint marked for destruction can still be read after it.
 */
#include "PhysicsScene.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class JointsTest : public PhysicsTest {
protected:
    // A vertical chain of small links hanging from the world at y = 10; link i is joined
    // to link i - 1 (link 0 to the world) at its top end.
    std::vector<Rigidbody*> Chain(int links)
    {
        std::vector<Rigidbody*> chain;
        for (int i = 0; i < links; ++i) {
            // Link centres are 0.5 apart, the same as the capsule height, so the top of link i at
            // 10 - 0.5 * i meets the bottom of link i - 1.
            SceneObject& o = Object("Link", {0, 9.75f - 0.5f * float(i), 0});
            auto& capsule = o.AddBehaviour<CapsuleCollider>();
            capsule.Radius = 0.1f;
            capsule.Height = 0.5f;
            auto& body = o.AddBehaviour<Rigidbody>();
            body.Mass = 0.2f;
            auto& joint = o.AddBehaviour<CharacterJoint>();
            joint.UseLimits = false;
            joint.Anchor = {0, 0.25f, 0};
            if (i > 0)
                joint.ConnectedBody = chain.back();
            chain.push_back(&body);
        }
        return chain;
    }
};

TEST_F(JointsTest, ChainHangsAndFallsApartWhereAJointIsDestroyed)
{
    std::vector<Rigidbody*> chain = Chain(10);
    Steps(100);
    // Link 9 hangs at 9.75 - 0.5 * 9 = 5.25.
    EXPECT_NEAR(chain.back()->GetTransform().Position().y, 5.25f, 0.3f);

    // This joint ties link 5 to link 4, so links 5 to 9 drop together and links 0 to 4 stay up.
    auto* cut = chain[5]->GetSceneObject().GetBehaviour<CharacterJoint>();
    cut->Destroy(); // the behaviour goes at the end of the frame; the constraint goes now
    Steps(1);
    EXPECT_FALSE(cut->IsConnected());
    Steps(49);
    EXPECT_LT(chain.back()->GetTransform().Position().y, 3.0f); // fell freely for a second
    EXPECT_NEAR(chain[4]->GetTransform().Position().y, 7.75f, 0.3f); // the upper half still hangs
}

TEST_F(JointsTest, DisablingAJointReleasesAndEnablingReconnects)
{
    std::vector<Rigidbody*> chain = Chain(2);
    auto* top = chain[0]->GetSceneObject().GetBehaviour<CharacterJoint>();
    Steps(1);
    EXPECT_TRUE(top->IsConnected());
    top->SetEnabled(false);
    Steps(25);
    // Half a second of free fall in 0.02 s steps is about 1.28, which takes link 1 from 9.25 to
    // just under 8.
    EXPECT_LT(chain[1]->GetTransform().Position().y, 8.0f);
    top->SetEnabled(true); // holds the chain where it is now
    Steps(1);
    EXPECT_TRUE(top->IsConnected());
    float y = chain[0]->GetTransform().Position().y;
    // Clears speed left from the fall, so the last check is about holding and not about a bounce.
    chain[0]->SetVelocity(Vec3(0));
    chain[1]->SetVelocity(Vec3(0));
    Steps(50);
    EXPECT_NEAR(chain[0]->GetTransform().Position().y, y, 0.3f);
}

TEST_F(JointsTest, JointToADestroyedBodyHoldsNothing)
{
    std::vector<Rigidbody*> chain = Chain(3);
    Steps(1);
    chain[1]->GetSceneObject().Destroy();
    Step();
    // An empty ConnectedBody means the world for link 0, but a body that was set and then
    // destroyed must not turn into a hold on the world.
    EXPECT_FALSE(chain[2]->GetSceneObject().GetBehaviour<CharacterJoint>()->IsConnected());
    Steps(25);
    EXPECT_LT(chain[2]->GetTransform().Position().y, 8.0f); // about 1.2 below where it hung
    EXPECT_NEAR(chain[0]->GetTransform().Position().y, 9.75f, 0.1f);
}

TEST_F(JointsTest, FixedJointCarriesABodyAndABreakForceSnapsIt)
{
    Rigidbody& anchor = DynamicBox("Anchor", {0, 10, 0});
    anchor.IsKinematic = true;
    // The load's top is at 9.4 and the anchor's underside at 9.5, so they do not touch and the
    // joint alone carries the load.
    Rigidbody& load = DynamicBox("Load", {0, 8.9f, 0});
    auto& joint = load.GetSceneObject().AddBehaviour<FixedJoint>();
    joint.ConnectedBody = &anchor;
    Steps(50);
    EXPECT_NEAR(load.GetTransform().Position().y, 8.9f, 0.05f);

    joint.BreakForce = 100; // read when the constraint is made: reconnect to apply
    joint.SetEnabled(false);
    joint.SetEnabled(true);
    Steps(1);
    // At rest the joint carries about 9.8, far below 100. Taking up an impulse of 500 within one
    // 0.02 s step needs a force near 25000.
    load.AddForce({0, -500, 0}, ForceMode::Impulse);
    Steps(2);
    EXPECT_TRUE(joint.IsDestroying());
    Steps(50);
    EXPECT_LT(load.GetTransform().Position().y, 6.0f);
}

TEST_F(JointsTest, HingeTurnsAboutItsAxisOnlyWithinLimits)
{
    SceneObject& door = Object("Door", {0.5f, 5, 0});
    Box(door, {1, 2, 0.1f});
    auto& body = door.AddBehaviour<Rigidbody>();
    body.UseGravity = false;
    auto& hinge = door.AddBehaviour<HingeJoint>();
    hinge.Anchor = {-0.5f, 0, 0};
    hinge.Axis = {0, 1, 0};
    hinge.UseLimits = true;
    hinge.MinAngle = -30;
    hinge.MaxAngle = 30;
    Steps(1);
    body.AddForceAtPosition({0, 0, 2}, {1, 5, 0}, ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Vec3 euler = door.GetTransform().EulerAngles();
        // Angles may come back as 0 to 360: 330 is read as -30, so a swing to either side is
        // measured by its size.
        auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
        widest = std::max(widest, std::abs(signedAngle(euler.y)));
        ASSERT_NEAR(signedAngle(euler.x), 0.0f, 1.0f);
        ASSERT_NEAR(signedAngle(euler.z), 0.0f, 1.0f);
    }
    EXPECT_NEAR(widest, 30.0f, 4.0f); // swung to the (soft) limit and no further
    Vec3 hingePoint = door.GetTransform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(hingePoint.x, 0.0f, 0.02f);
    EXPECT_NEAR(hingePoint.z, 0.0f, 0.02f);
}

} // namespace
