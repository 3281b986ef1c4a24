// Ragdolls and their limbs: switching between animated and physical bodies, head hits, and
// limbs that come off.

#include "game/characters/CharacterFixture.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Limb.h"
#include "game/characters/RagdollComponent.h"
#include "game/characters/TargetDummyTemplate.h"

namespace {

using namespace Modules::Velmora;

// A torso with a head and an arm that can both come off; the arm limb also owns the hand.
// Limb models sit inactive under their parts, as in the game's blueprints.
constexpr const char* Figure = R"({"name": "Level", "children": [
  {"name": "Floor", "position": [0, -0.5, 0], "scale": [20, 1, 20], "behaviours": [{"type": "BoxCollider"}]},
  {"name": "Dummy", "behaviours": [
    {"type": "Animator"},
    {"type": "CapsuleCollider", "Center": [0, 1, 0], "Height": 2},
    {"type": "TargetDummyTemplate", "_animator": "Dummy", "HitTrigger": "Dummy", "useRagdollColliders": true,
     "Ragdoll": {"Colliders": ["Dummy/Torso", "Dummy/Torso/Head", "Dummy/Torso/Arm", "Dummy/Torso/Arm/Hand"],
                 "Rigidbodies": ["Dummy/Torso", "Dummy/Torso/Head", "Dummy/Torso/Arm", "Dummy/Torso/Arm/Hand"],
                 "Animator": "Dummy", "Center": "Dummy/Torso",
                 "Limbs": ["Dummy/Torso/Head/Limb", "Dummy/Torso/Arm/Limb"]}}],
   "children": [{"name": "Torso", "position": [0, 1, 0], "layer": "Ragdoll",
     "behaviours": [{"type": "Rigidbody"}, {"type": "BoxCollider", "Size": [0.5, 0.6, 0.3]}],
     "children": [
       {"name": "Head", "position": [0, 0.5, 0], "layer": "Ragdoll",
        "behaviours": [{"type": "Rigidbody"}, {"type": "SphereCollider", "Radius": 0.2}, {"type": "MeshRenderer"}],
        "children": [
          {"name": "Eye", "behaviours": [{"type": "MeshRenderer"}]},
          {"name": "Blood", "behaviours": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]},
          {"name": "Limb", "active": false, "layer": "Ragdoll", "behaviours": [
             {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
             {"type": "SphereCollider", "Radius": 0.2, "enabled": false},
             {"type": "Limb", "ParentCollider": "Dummy/Torso/Head", "Root": "Dummy", "ParentRenderer": "Dummy/Torso/Head",
              "rBody": "Dummy/Torso/Head/Limb", "selfCollider": "Dummy/Torso/Head/Limb",
              "bloodFx": "Dummy/Torso/Head/Blood", "IsHead": true}],
           "children": [{"name": "Model", "behaviours": [{"type": "MeshRenderer"}]}]}]},
       {"name": "Arm", "position": [0.4, 0.2, 0], "layer": "Ragdoll",
        "behaviours": [{"type": "Rigidbody"}, {"type": "CapsuleCollider", "Radius": 0.1, "Height": 0.5},
                       {"type": "MeshRenderer"}],
        "children": [
          {"name": "Hand", "position": [0, -0.3, 0], "layer": "Ragdoll",
           "behaviours": [{"type": "Rigidbody"}, {"type": "SphereCollider", "Radius": 0.1}]},
          {"name": "Blood", "behaviours": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]},
          {"name": "Limb", "active": false, "layer": "Ragdoll", "behaviours": [
             {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
             {"type": "CapsuleCollider", "Radius": 0.1, "Height": 0.5, "enabled": false},
             {"type": "Limb", "ParentCollider": "Dummy/Torso/Arm", "ChildCollider": "Dummy/Torso/Arm/Hand",
              "Root": "Dummy", "ParentRenderer": "Dummy/Torso/Arm", "rBody": "Dummy/Torso/Arm/Limb",
              "selfCollider": "Dummy/Torso/Arm/Limb", "bloodFx": "Dummy/Torso/Arm/Blood"}]}]}]}]}]})";

class RagdollTest : public charactertest::CharacterTest {
protected:
    void SetUp() override
    {
        // The host runs with no game systems, and the tests call the ragdoll's methods directly.
        // It must start first, as spawning needs its world.
        Start();
        Dummy = SpawnLevel(Figure).at(0);
    }
    RagdollComponent& Ragdoll() { return Dummy.Get<RagdollComponent>(); }
    engine::Collider& ColliderAt(const std::string& path) { return Behaviour<engine::Collider>("Level/Dummy/" + path); }
    // Works while the limb is still attached. Tearing off moves it under the level, where its path
    // becomes Level/Limb, so tests take the reference beforehand and keep it.
    Limb& LimbAt(const std::string& part) { return Behaviour<Limb>("Level/Dummy/Torso/" + part + "/Limb"); }

    ecs::Entity Dummy;
};

TEST_F(RagdollTest, SwitchingOnHandsTheBodyToPhysicsAndOffGivesItBackToTheAnimator)
{
    RagdollComponent& ragdoll = Ragdoll();
    // Control of the pose changes hands in one call: the parts become solid and free to move,
    // while the animator and the hit capsule on the dummy itself are disabled.
    ragdoll.SetMode(true);
    for (const ColliderRef& c : ragdoll.Colliders) {
        EXPECT_TRUE(c->Enabled());
        EXPECT_FALSE(c->IsTrigger);
    }
    for (const RigidbodyRef& b : ragdoll.Rigidbodies)
        EXPECT_FALSE(b->IsKinematic);
    EXPECT_FALSE(ragdoll.Animator->Enabled());
    EXPECT_FALSE(ragdoll.HitTrigger->Enabled());

    // Off again, with the colliders kept disabled while alive: the trigger flag is left alone.
    ragdoll.DefaultColliderEnable = false;
    // With DefaultColliderEnable false, switching off disables the part colliders, makes the
    // bodies kinematic again and brings back the animator and the hit capsule.
    ragdoll.SetMode(false);
    for (const ColliderRef& c : ragdoll.Colliders) {
        EXPECT_FALSE(c->Enabled());
        EXPECT_FALSE(c->IsTrigger);
    }
    for (const RigidbodyRef& b : ragdoll.Rigidbodies)
        EXPECT_TRUE(b->IsKinematic);
    EXPECT_TRUE(ragdoll.Animator->Enabled());
    EXPECT_TRUE(ragdoll.HitTrigger->Enabled());

    // A part that is gone is skipped.
    ColliderAt("Torso/Arm/Hand").GetSceneObject().Destroy();
    Step();
    ragdoll.SetMode(true);
    // Index 3 is the hand, the last of the four parts listed in Figure. The list keeps its length:
    // the entry reads as null and SetMode steps over it, so the indices of the other parts stay
    // valid.
    EXPECT_FALSE(ragdoll.Colliders[3]);
    EXPECT_TRUE(ragdoll.Colliders[0]->Enabled());
}

TEST_F(RagdollTest, OnlyTheHeadLimbsPartCountsAsAHeadShot)
{
    const RagdollComponent& ragdoll = Ragdoll();
    struct Case {
        const char* Part;
        bool Head;
    };
    for (Case c : {Case{"Torso/Head", true}, Case{"Torso", false}, Case{"Torso/Arm", false}}) {
        // Starting from the opposite of the expected answer makes sure RagdollHitted writes the
        // flag both ways, for a hit on the head and for one elsewhere.
        bool isHead = !c.Head;
        ColliderRef hit = &ColliderAt(c.Part);
        EXPECT_EQ(ragdoll.RagdollHitted(hit, {0, 0, 0}, isHead), hit) << c.Part;
        EXPECT_EQ(isHead, c.Head) << c.Part;
    }
    // A null hit must overwrite the flag as well, so it begins true here and has to come back
    // false.
    bool isHead = true;
    EXPECT_FALSE(ragdoll.RagdollHitted(nullptr, {0, 0, 0}, isHead));
    EXPECT_FALSE(isHead);
    EXPECT_TRUE(Log.Contains("Try hit null collider"));
}

TEST_F(RagdollTest, TearingOffSwapsThePartForItsLimbModelOnce)
{
    RagdollComponent& ragdoll = Ragdoll();
    ragdoll.SetMode(true);
    Limb& arm = LimbAt("Arm");
    const engine::Vec3 before = arm.GetTransform().Position();

    // A hit on the hand, the arm's second part, takes the whole arm.
    ColliderRef severed = ragdoll.TearOff(&ColliderAt("Torso/Arm/Hand"));
    // The caller gets the limb's own collider, not the hand it passed in. ChildCollider in Figure
    // is what ties the hand to the arm's limb.
    EXPECT_EQ(severed.Get(), arm.selfCollider.Get());
    EXPECT_TRUE(arm.tearedOff);
    // Figure leaves the limb inactive, kinematic, without gravity and with its collider off.
    // Tearing reverses all four, or the limb would hang unseen in place.
    EXPECT_TRUE(arm.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(arm.selfCollider->Enabled());
    EXPECT_FALSE(arm.rBody->IsKinematic);
    EXPECT_TRUE(arm.rBody->UseGravity);
    // The original arm stops colliding and drawing, otherwise it would overlap the limb model that
    // has taken its place.
    EXPECT_FALSE(ColliderAt("Torso/Arm").Enabled());
    EXPECT_FALSE(Behaviour<engine::MeshRenderer>("Level/Dummy/Torso/Arm").Enabled());
    EXPECT_TRUE(arm.bloodFx->IsPlaying());
    // Now under the level, beside the body, where it was.
    EXPECT_EQ(arm.GetTransform().Parent(), &Object("Level").GetTransform());
    // World position is kept across the change of parent. The arm sits 0.4 to the side of a torso
    // at x = 0, so the limb stays at 0.4; keeping its local x of 0 instead would put it at 0 under
    // the level.
    EXPECT_NEAR(arm.GetTransform().Position().x, before.x, 1e-4f);

    // Once only: a second tear returns the same severed collider and changes nothing.
    arm.bloodFx->Stop(true);
    EXPECT_EQ(ragdoll.TearOff(&ColliderAt("Torso/Arm")).Get(), arm.selfCollider.Get());
    EXPECT_FALSE(arm.bloodFx->IsPlaying());

    // A part that belongs to no limb is handed back as it is.
    ColliderRef torso = &ColliderAt("Torso");
    EXPECT_EQ(ragdoll.TearOff(torso), torso);
    EXPECT_FALSE(ragdoll.TearOff(nullptr));

    // The severed arm falls on its own.
    StepSeconds(0.5);
    // The arm starts at y = 1 + 0.2 = 1.2 and the floor's top is at 0, so there is room for the
    // required drop of more than 0.3 before it lands.
    EXPECT_LT(arm.GetTransform().Position().y, before.y - 0.3f);
}

TEST_F(RagdollTest, HeadComesOffWithItsDetailsButKeepsItsOwnModel)
{
    Limb& head = LimbAt("Head");
    Ragdoll().TearOff(&ColliderAt("Torso/Head"));
    Step(); // seen the next frame too
    EXPECT_FALSE(Behaviour<engine::MeshRenderer>("Level/Dummy/Torso/Head").Enabled());
    // The eye is a separate renderer beneath the head that the limb's ParentRenderer does not
    // name, so the tear has to reach the children too, yet leave the model under the limb drawing.
    EXPECT_FALSE(Behaviour<engine::MeshRenderer>("Level/Dummy/Torso/Head/Eye").Enabled());
    EXPECT_TRUE(Behaviour<engine::MeshRenderer>("Level/Limb/Model").IsActiveAndEnabled());
    EXPECT_TRUE(head.tearedOff);
}

TEST_F(RagdollTest, AnExplodedBodyFlingsEveryLimbAwayFromThePointInFront)
{
    RagdollComponent& ragdoll = Ragdoll();
    ragdoll.SetMode(true);
    // One call tears off all the limbs in the list, with no hit collider needed, and pushes them
    // away from the blast point. Falling alone would leave their z speed near 0, so the limit of
    // -3 shows the push.
    ragdoll.TearAllLimbsOff();
    for (const LimbRef& limb : ragdoll.Limbs)
        EXPECT_TRUE(limb->tearedOff);
    Step(2);
    // The blast comes from four units in front (+z), so the limbs fly towards the camera.
    for (const LimbRef& limb : ragdoll.Limbs)
        EXPECT_LT(limb->rBody->Velocity().z, -3) << limb->GetSceneObject().Name();
}

TEST_F(RagdollTest, BleedingSparesTheHead)
{
    // In this figure the arm and the head have separate Blood effects, so they can be told apart.
    // Bleeding starts the arm's without tearing the arm off.
    Ragdoll().Bleed();
    EXPECT_TRUE(LimbAt("Arm").bloodFx->IsPlaying());
    EXPECT_FALSE(LimbAt("Head").bloodFx->IsPlaying());
    EXPECT_FALSE(LimbAt("Arm").tearedOff);
}

} // namespace
