// The game's character blueprints, spawned the way a level spawns them: every part the
// systems need is wired, arrows can reach the head, and a kill throws the figure apart.

#include "game/characters/CharacterFixture.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Systems.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/DummyDestructor.h"
#include "game/characters/Limb.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/RagdollComponent.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/StateFactory.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using namespace Modules::Velmora;

// Spawns a floor and one of each character for every test, with DummyDestructor running among the
// systems so that a kill can be carried through to flying limbs.
class CharacterBlueprintTest : public charactertest::CharacterTest {
protected:
    void SetUp() override
    {
        Particles = Assets->Load<ParticlesCollection>("config/particles.json");
        ASSERT_TRUE(Particles);
        // A lambda cannot capture a member by name, so it takes a local copy of the shared pointer
        // and holds its own share of the collection.
        auto particles = Particles;
        Start([particles](ecs::World& world, ecs::Systems& group, ecs::Systems&) {
            group.Add(std::make_unique<DummyDestructor>(world, particles, std::make_shared<DummyDestructForceConfig>()));
        });
        // The figures stand 4 apart along x, which the ray and walking tests depend on. The
        // princess starts slightly above the others and needs time to land before she is moved.
        Entities = SpawnLevel(R"({"name": "Level", "children": [
            {"name": "Floor", "position": [0, -0.5, 0], "scale": [30, 1, 6], "behaviours": [{"type": "BoxCollider"}]},
            {"prefab": "prefabs/player.json", "position": [-6, 0, 0]},
            {"prefab": "prefabs/dummy.json", "position": [-2, 0, 0]},
            {"prefab": "prefabs/hostage.json", "position": [2, 0, 0]},
            {"prefab": "prefabs/princess.json", "position": [6, 0.15, 0]}]})");
        // The floor is a plain object and yields no entity, so only the four prefabs count.
        ASSERT_EQ(Entities.size(), 4u);
    }

    // Checks that the references of a living figure are filled in. An ASSERT here leaves only this
    // helper, so the calling test carries on after a failure.
    static void ExpectWholeRagdoll(const RagdollComponent& ragdoll, size_t parts, size_t limbs)
    {
        EXPECT_EQ(ragdoll.Colliders.size(), parts);
        EXPECT_EQ(ragdoll.Rigidbodies.size(), parts);
        for (const ColliderRef& c : ragdoll.Colliders)
            EXPECT_TRUE(c);
        // Kinematic bodies ignore forces, so a living figure does not collapse under gravity.
        for (const RigidbodyRef& b : ragdoll.Rigidbodies)
            EXPECT_TRUE(b && b->IsKinematic);
        EXPECT_TRUE(ragdoll.Animator);
        ASSERT_EQ(ragdoll.Limbs.size(), limbs);
        int heads = 0;
        for (const LimbRef& limb : ragdoll.Limbs) {
            ASSERT_TRUE(limb);
            heads += limb->IsHead;
            // Every limb is cut from one of the ragdoll's parts and can stand in for it.
            EXPECT_NE(std::find(ragdoll.Colliders.begin(), ragdoll.Colliders.end(), limb->ParentCollider),
                      ragdoll.Colliders.end());
            EXPECT_TRUE(limb->rBody && limb->selfCollider && limb->ParentRenderer && limb->Root);
            // The loose limbs stay switched off while the figure is whole, otherwise they would
            // double the parts they are cut from.
            EXPECT_FALSE(limb->GetSceneObject().ActiveSelf());
        }
        // A figure with limbs must have exactly one head; the player and the princess pass zero
        // limbs and expect none.
        EXPECT_EQ(heads, limbs ? 1 : 0);
    }

    std::shared_ptr<ParticlesCollection> Particles;
    // In the order of the prefabs in the level: player, dummy, hostage, princess. Tests pick them
    // by index, so reordering the level changes which one they get.
    std::vector<ecs::Entity> Entities;
};

TEST_F(CharacterBlueprintTest, EveryCharacterSpawnsWired)
{
    ecs::Entity player = Entities[0], dummy = Entities[1], hostage = Entities[2], princess = Entities[3];
    EXPECT_TRUE(Assets->Problems().empty()) << testing::PrintToString(Assets->Problems());
    EXPECT_FALSE(Log.Contains("Null animator"));

    const auto& aiming = player.Get<Shooting::AimingTarget>();
    EXPECT_TRUE(aiming.AimingRoot && aiming.AimingSpineRoot);
    EXPECT_TRUE(player.Get<Shooting::ShootingTarget>().ShootPoint);
    EXPECT_TRUE(player.Get<Modules::UPhysics::LineRendererComponent>().LineRenderer);
    EXPECT_TRUE(player.Get<Animations::UCharacterAnimator>().AnimatorGameObject);
    ExpectWholeRagdoll(player.Get<RagdollComponent>(), 7, 0);

    for (ecs::Entity e : {dummy, hostage}) {
        EXPECT_TRUE(e.Has<TargetDummy>());
        const RagdollComponent& ragdoll = e.Get<RagdollComponent>();
        // Six parts but five limbs, so at least one part has no limb to stand in for it.
        ExpectWholeRagdoll(ragdoll, 6, 5);
        EXPECT_TRUE(ragdoll.DefaultColliderEnable);
        EXPECT_TRUE(ragdoll.HitTrigger && ragdoll.HitTrigger->Enabled());
        EXPECT_TRUE(ragdoll.Center);
    }
    EXPECT_FALSE(dummy.Has<HostageDummy>());
    // A hostage carries both tags, so anything that selects by TargetDummy alone also matches
    // hostages.
    EXPECT_TRUE(hostage.Has<HostageDummy>());

    EXPECT_TRUE(princess.Has<Tied>());
    const auto& p = princess.Get<::Princess>();
    EXPECT_TRUE(p.Animator && p.ModelRoot && p.HappyMaterial && p.MeshRenderer && p.LoveFx);
    EXPECT_TRUE(princess.Get<Modules::UPhysics::RigidbodyComponent>().Rigidbody);
    ExpectWholeRagdoll(princess.Get<RagdollComponent>(), 6, 0);
}

// Arrows test every layer but the one of the bodies' outer hit colliders, so a shot at head
// height reaches the head part, not the collider round the whole body.
TEST_F(CharacterBlueprintTest, AShotAtHeadHeightFindsTheHead)
{
    Step();
    // Sets every bit except the one for the Trigger layer; were that layer 3, the mask would be
    // 0xFFFFFFF7.
    const uint32_t arrows = ~(1u << uint32_t(Physics->Layers().NameToLayer("Trigger")));
    for (ecs::Entity e : {Entities[1], Entities[2]}) {
        const RagdollComponent& ragdoll = e.Get<RagdollComponent>();
        const Limb* head = nullptr;
        for (const LimbRef& limb : ragdoll.Limbs)
            if (limb->IsHead)
                head = limb.Get();
        ASSERT_TRUE(head);
        // The aim comes from the body part the head is cut from, since the limb's own object is
        // inactive.
        const engine::Vec3 centre = head->ParentCollider->Bounds().Center;
        // Shoots from both sides. For side 1 the ray starts 3 to the left and flies right, for -1
        // the reverse. Starting 3 away, less than the spacing of 4, puts the origin between
        // neighbours, so no other figure stands in the way.
        for (float side : {-1.0f, 1.0f}) {
            auto hit = Physics->Raycast(centre + engine::Vec3(-3 * side, 0, 0), {side, 0, 0}, 10, arrows);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->Collider.Get(), head->ParentCollider.Get());
            // Reset for each ray, so that a result from the first side cannot pass for the second.
            bool isHead = false;
            ragdoll.RagdollHitted(hit->Collider, hit->Point, isHead);
            EXPECT_TRUE(isHead);
        }
    }
}

// She dies within 0.5 of a living dummy's origin, so their bodies must let her come that close.
TEST_F(CharacterBlueprintTest, ThePrincessCanWalkUpToADummy)
{
    ecs::Entity princess = Entities[3];
    engine::Rigidbody& body = *princess.Get<Modules::UPhysics::RigidbodyComponent>().Rigidbody;
    // This is the hostage, the nearest target dummy to the princess. The position is copied once,
    // so distances are measured to where it stood at the start.
    const engine::Vec3 dummy = Object("Level/Hostage").GetTransform().Position();
    StepSeconds(0.5); // she lands
    float nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        engine::Vec3 p = body.Position();
        // At 2 / 60 a step, 240 steps cover up to 8 units, twice the gap of 4. The step is cut to
        // the remaining distance so that she does not overshoot: with 0.01 left she moves 0.01.
        p.x -= std::min(2.0f / 60, std::abs(p.x - dummy.x)); // towards the hostage at walking pace
        body.MovePosition(p);
        Step();
        // Keeps the closest approach of the whole walk, since contact may push her back again
        // before the last step.
        nearest = std::min(nearest, glm::distance(body.GetTransform().Position(), dummy));
    }
    // Slightly tighter than the 0.5 at which she dies, so the bodies leave some margin.
    EXPECT_LT(nearest, 0.45f);
}

TEST_F(CharacterBlueprintTest, ABlastScattersTheDummysLimbsAndDropsItsTorso)
{
    ecs::Entity dummy = Entities[1];
    Step();
    // Copied before the blast, as the limbs' flight is measured from here.
    const engine::Vec3 start = Object("Level/Dummy").GetTransform().Position();
    dummy.Get<DoKillDummy>().ExplodeRagdoll = true;
    // The kill request and the gameplay state are both in place before the next step, and that
    // single step must already produce the death object.
    Modules::Velmora::EventGroup::StateFactory::CreateState<Modules::Velmora::EventGroup::GameplayState>(World());
    Step();
    EXPECT_TRUE(Scene().Find("DummyDeath"));
    StepSeconds(1.0);
    // Fetched only after the stepping is done, so no component reference is held while systems
    // run.
    const RagdollComponent& ragdoll = dummy.Get<RagdollComponent>();
    for (const LimbRef& limb : ragdoll.Limbs) {
        EXPECT_TRUE(limb->tearedOff);
        // Flung apart, towards the camera.
        EXPECT_GT(glm::distance(limb->GetTransform().Position(), start), 1.0f) << limb->GetSceneObject().Name();
        // The camera lies towards negative z, so each limb must have come at least 1 unit that
        // way, not merely flown sideways.
        EXPECT_LT(limb->GetTransform().Position().z, start.z - 1.0f) << limb->GetSceneObject().Name();
    }
    // The torso lies on the floor.
    const engine::Vec3 torso = ragdoll.Center->Position();
    // The upper bound shows that the torso has dropped, the lower one that it has not sunk through
    // the floor.
    EXPECT_LT(torso.y, 0.7f);
    EXPECT_GT(torso.y, -0.2f);
}

} // namespace
