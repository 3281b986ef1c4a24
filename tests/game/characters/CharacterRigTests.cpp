// The character rig poses the game's own character blueprints from their animator's
// parameters, and lets go once the ragdoll takes over.

#include "game/characters/CharacterFixture.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterRig.h"
#include "game/characters/PrincessTemplate.h"
#include "game/characters/TargetDummyTemplate.h"

#include <glm/geometric.hpp>

namespace {

using namespace Modules::Velmora;
using Animations::CharacterRig;

class CharacterRigTest : public charactertest::CharacterTest {
protected:
    // One of the game's character blueprints, placed without its entity (as a screenshot of
    // a level shows it): the rig poses it all the same.
    engine::SceneObject& Place(const char* prefab, engine::Vec3 at = {0, 0, 0})
    {
        auto blueprint = Assets->LoadBlueprint(prefab);
        EXPECT_TRUE(blueprint) << prefab;
        EXPECT_TRUE(Assets->Problems().empty()) << testing::PrintToString(Assets->Problems());
        return Scene().Instantiate(*blueprint, at);
    }
    static engine::Vec3 At(engine::SceneObject& root, const char* path)
    {
        engine::Transform* t = root.GetTransform().Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->Position() : engine::Vec3(0);
    }
};

TEST_F(CharacterRigTest, TheArcherDrawsTheBowLevelInFrontWhileAiming)
{
    engine::SceneObject& player = Place("prefabs/player.json");
    auto& animator = *player.GetBehaviour<engine::Animator>();
    const char* arm = "AimingRoot/Body/Torso/Chest/ArmL";
    const char* nocked = "AimingRoot/Body/Torso/Chest/ArmL/Bow/NockedArrow";
    StepSeconds(0.5);
    const float restHand = At(player, "AimingRoot/Body/Torso/Chest/ArmL/Bow").y;
    EXPECT_LT(restHand, At(player, arm).y - 0.4f); // held low
    EXPECT_FALSE(player.GetTransform().Find(nocked)->GetSceneObject().ActiveSelf());

    animator.SetBool("aim", true);
    StepSeconds(0.5);
    const engine::Vec3 shoulder = At(player, arm), bowHand = At(player, "AimingRoot/Body/Torso/Chest/ArmL/Bow");
    EXPECT_NEAR(bowHand.y, shoulder.y, 0.08f);
    EXPECT_GT(bowHand.x, shoulder.x + 0.5f); // facing +x, the way the rig is turned
    EXPECT_TRUE(player.GetTransform().Find(nocked)->GetSceneObject().ActiveSelf());
    // The string is pulled back to the drawing hand.
    auto& string = *player.GetTransform().Find("AimingRoot/Body/Torso/Chest/ArmL/Bow/String")
                        ->GetSceneObject()
                        .GetBehaviour<engine::LineRenderer>();
    ASSERT_EQ(string.PositionCount(), 3);
    EXPECT_LT(glm::distance(string.GetPosition(1), At(player, "AimingRoot/Body/Torso/Chest/ArmR/ForearmR/DrawHand")),
              1e-4f);

    // The shot uses the trigger up and lets the string go.
    animator.SetTrigger("shoot");
    Step();
    EXPECT_FALSE(animator.GetTrigger("shoot"));
    EXPECT_FALSE(player.GetTransform().Find(nocked)->GetSceneObject().ActiveSelf());
}

TEST_F(CharacterRigTest, ThePrincessHangsByHerHandsThenWalksAndCheers)
{
    engine::SceneObject& princess = Place("prefabs/princess.json", {0, 5, 0});
    princess.GetBehaviour<engine::Rigidbody>()->IsKinematic = true; // hold her up here
    auto& animator = *princess.GetBehaviour<engine::Animator>();
    const char* torso = "ModelRoot/Model/Torso";
    StepSeconds(0.5);
    const float headTop = At(princess, "ModelRoot/Model/Torso/Head").y + 0.4f;
    EXPECT_GT(At(princess, "ModelRoot/Model/Torso/ArmL/Mesh/Hand").y, headTop);
    EXPECT_GT(At(princess, "ModelRoot/Model/Torso/ArmR/Mesh/Hand").y, headTop);

    animator.SetBool("Untied", true);
    animator.SetBool("Landed", true);
    StepSeconds(0.5);
    EXPECT_LT(At(princess, "ModelRoot/Model/Torso/ArmL/Mesh/Hand").y, At(princess, torso).y + 0.2f);
    // Walking: the legs swing to and fro.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        Step();
        const float z = At(princess, "ModelRoot/Model/LegL/Mesh/Foot").z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_GT(highest - lowest, 0.3f);

    // At the door she hops.
    animator.SetBool("Door", true);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 40; ++i) {
        Step();
        const float y = At(princess, "ModelRoot/Model").y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 0.06f);
}

TEST_F(CharacterRigTest, ADummyAttacksOnceAndSulksWhenTheRoundIsWon)
{
    engine::SceneObject& dummy = Place("prefabs/dummy.json");
    auto& animator = *dummy.GetBehaviour<engine::Animator>();
    StepSeconds(0.3);
    const float head = At(dummy, "Model/Torso/Head").y;
    animator.SetTrigger("Attack");
    StepSeconds(0.3);
    EXPECT_FALSE(animator.GetTrigger("Attack"));
    EXPECT_GT(At(dummy, "Model/Torso/ArmR/Mesh/Hand").y, head); // arms swung up over the head

    animator.SetBool("Sad", true);
    StepSeconds(1.0);
    EXPECT_LT(At(dummy, "Model/Torso/Head").y, head - 0.02f); // head hung
}

TEST_F(CharacterRigTest, ADummyCarriedAlongItsPathWalks)
{
    engine::SceneObject& dummy = Place("prefabs/dummy.json");
    engine::Transform& root = dummy.GetTransform();
    engine::Transform& leg = *root.Find("Model/LegL");
    StepSeconds(0.5);
    const engine::Quat standing = leg.LocalRotation();
    // The widest swing of the leg from where it stood, over `frames` frames, moving by `step`.
    auto swing = [&](int frames, float step) {
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            root.Translate({step, 0, 0});
            Step();
            most = std::max(most, glm::degrees(glm::angle(leg.LocalRotation() * glm::inverse(standing))));
        }
        return most;
    };
    EXPECT_LT(swing(30, 0), 5.0f);
    EXPECT_GT(swing(90, 1.2f / 60), 15.0f); // carried along at a walking pace
    StepSeconds(1.0);
    EXPECT_LT(swing(30, 0), 5.0f); // stopped: the legs come back together
}

TEST_F(CharacterRigTest, TheRagdollTakesOverFromTheRig)
{
    engine::SceneObject& dummy = Place("prefabs/dummy.json");
    StepSeconds(0.3);
    RagdollComponent ragdoll = dummy.GetBehaviour<TargetDummyTemplate>()->Ragdoll;
    ragdoll.SetMode(true);
    // Hold the body still: only the rig could move the arm now.
    for (const RigidbodyRef& body : ragdoll.Rigidbodies)
        body->IsKinematic = true;
    engine::Transform& arm = *dummy.GetTransform().Find("Model/Torso/ArmL");
    const engine::Quat pose = arm.LocalRotation();
    StepSeconds(0.5);
    EXPECT_EQ(arm.LocalRotation(), pose);
}

TEST_F(CharacterRigTest, IdleDummiesLookDifferentAndKeepMoving)
{
    engine::SceneObject& a = Place("prefabs/dummy.json", {-2, 0, 0});
    engine::SceneObject& b = Place("prefabs/dummy.json", {2, 0, 0});
    a.GetBehaviour<engine::Animator>()->SetInteger("RandomInt", 1);
    b.GetBehaviour<engine::Animator>()->SetInteger("RandomInt", 4);
    StepSeconds(0.6);
    auto armOut = [](engine::SceneObject& d) {
        return d.GetTransform().Find("Model/Torso/ArmL")->LocalRotation();
    };
    // The scarecrow's arms are out, the looker's hang.
    EXPECT_GT(glm::angle(armOut(a) * glm::inverse(armOut(b))), glm::radians(45.0f));
    const engine::Quat head = b.GetTransform().Find("Model/Torso/Head")->LocalRotation();
    StepSeconds(0.8);
    EXPECT_GT(glm::angle(b.GetTransform().Find("Model/Torso/Head")->LocalRotation() * glm::inverse(head)),
              glm::radians(10.0f));
}

} // namespace
