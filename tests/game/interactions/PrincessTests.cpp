// The princess: freed when her last rope is cut, down onto the ground, along to the door and
// out; or dead by falling, lava or a dummy's touch. No door, no story.

#include "game/interactions/InteractionFixture.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagdollComponent.h"
#include "game/interactions/PrincessConfig.h"
#include "game/interactions/PrincessSystem.h"
#include "game/interactions/RopeCutSystem.h"
#include "game/interactions/RopeHitProcessing.h"
#include "game/interactions/RopeRendererSystem.h"
#include "root/components/CharacterComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"

#include <cmath>

using namespace Modules::Velmora;
using Modules::Velmora::Animations::UCharacterAnimator;
using Modules::ViewHub::EngineView;
using interactiontest::InteractionTest;

namespace {

// The capsule is 1.2 high around y = 0.6, which puts its bottom at the object's origin, so her
// position is that of her feet. The dress starts in another material than HappyMaterial and the
// love effect does not play on awake, so both can show whether the escape changed them.
const char* const PrincessBlueprint = R"({
  "name": "Princess", "layer": "Princess",
  "behaviours": [
    {"type": "PrincessTemplate", "id": "princess", "Animator": "Model", "ModelRoot": "Model",
     "HappyMaterial": "materials/gold.json", "MeshRenderer": "Model/Dress", "LoveFx": "Love",
     "Ragdoll": {"Animator": "Model"}, "_components": [""]},
    {"type": "RigidbodyRef", "_rigidbody": ""},
    {"type": "Rigidbody", "Mass": 1, "Constraints": 120},
    {"type": "CapsuleCollider", "Center": [0, 0.6, 0], "Radius": 0.3, "Height": 1.2}
  ],
  "children": [
    {"name": "Model", "behaviours": [{"type": "Animator"}],
     "children": [{"name": "Dress", "position": [0, 0.6, 0],
                   "behaviours": [{"type": "MeshRenderer", "Mesh": "Capsule", "Material": "materials/door_panel.json"}]}]},
    {"name": "Love", "behaviours": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]}
  ]
})";

// Ground from x = -6 to 6 with its top at y = 1; `more` are further children of the level.
std::string Level(const std::string& name, const std::string& more)
{
    // The comma is added only when there are further children, so an empty `more` still gives
    // valid JSON.
    return R"({"name": ")" + name + R"(", "children": [
      {"name": "Floor", "layer": "Level", "position": [0, 0.5, 0],
       "behaviours": [{"type": "BoxCollider", "Size": [12, 1, 2]}]})" +
           (more.empty() ? "" : ",\n" + more) + "]}";
}
// Carries no trailing comma; whoever joins it with other children has to add one.
const char* const DoorAt4 = R"({"prefab": "prefabs/level/door.json", "position": [4, 1, 0]})";

// PrincessSystem runs before RopeCutSystem, so a rope cut in one frame can free her only in the
// next. RopeCutTag is cleared at the end of the group, after the cut system has read it.
class PrincessTest : public InteractionTest {
protected:
    void SetUp() override
    {
        // The blueprint is registered under the path that PrincessAt writes into the levels, so it
        // has to be there before a level is spawned.
        Blueprint("prefabs/test_princess.json", PrincessBlueprint);
        auto config = Config<PrincessConfig>("config/test_princess.json", R"({"type": "PrincessConfig",
            "LandingLayers": ["Default", "Level"], "PrincessSpeed": 2})");
        Start([config](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<RopeHitProcessing>(world))
                .Add(std::make_unique<PrincessSystem>(world, config))
                .Add(std::make_unique<RopeRendererSystem>(world))
                .Add(std::make_unique<RopeCutSystem>(world))
                .OneFrame<RopeCutTag>();
        });
    }

    // A princess standing (or hanging) with her feet at `at`.
    static std::string PrincessAt(engine::Vec3 at, const char* name = "Princess")
    {
        // The coordinates go into the JSON as plain decimals with six places, for example 1.55 as
        // 1.550000.
        return std::string(R"({"prefab": "prefabs/test_princess.json", "name": ")") + name + R"(", "position": [)" +
               std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + "]}";
    }
    // Matches by scene object and not by name alone, so princesses of the same name in different
    // levels stay apart. If none is found the failure is recorded but the test goes on with a null
    // entity.
    ecs::Entity PrincessOf(const std::string& level, const char* name = "Princess")
    {
        for (ecs::Entity e : World().Filter<Princess, EngineView>().End())
            if (World().Get<EngineView>(e).GameObject.Get() == &Object(level + "/" + name))
                return e;
        ADD_FAILURE() << "no princess in " << level;
        return ecs::Entity::Null();
    }
    // A rope that holds a princess, with no links: only whether it is left matters.
    ecs::Entity PrincessRopeEntity()
    {
        // Both Get calls are made only for their side effect of attaching the component. The
        // rope's list of parts stays unset, so this rope must not be drawn or cut through its
        // links.
        ecs::Entity rope = World().NewEntity();
        World().Get<Rope>(rope);
        World().Get<PrincessRope>(rope);
        return rope;
    }
    // Returned by value, so a result kept across a step remains the old position to compare with.
    engine::Vec3 Feet(ecs::Entity princess) { return World().Get<EngineView>(princess).Transform->Position(); }
    // Needs a set animator; it must not be called once the reference has been reset.
    engine::Animator& AnimatorOf(ecs::Entity princess) { return *World().Get<Princess>(princess).Animator; }
    // A living dummy with an animator, standing at `at`.
    ecs::Entity Dummy(engine::Vec3 at)
    {
        // The dummy is built by hand outside any level, with just the view's transform and the
        // animator filled in. It also carries an EngineView, but PrincessOf asks for Princess too
        // and so does not pick it up.
        engine::SceneObject& object = Create("Dummy");
        object.GetTransform().SetPosition(at);
        ecs::Entity e = World().NewEntity();
        World().Get<TargetDummy>(e);
        World().Get<EngineView>(e).Transform = &object.GetTransform();
        World().Get<UCharacterAnimator>(e).Animator = &object.AddBehaviour<engine::Animator>();
        return e;
    }
};

TEST_F(PrincessTest, CutFreeSheDropsWalksToTheDoorAndEscapes)
{
    // Her feet start 0.55 above the floor's top at y = 1. Link7's joint is switched on and tied to
    // her body, so the chain carries her weight.
    SpawnLevel(Level("L", std::string(DoorAt4) + R"(,
      {"prefab": "prefabs/rope.json", "name": "Rope", "position": [-1, 5, 0],
       "overrides": {":RopeTemplate.PrincessRope": true, "Link7:CharacterJoint.enabled": true,
                     "Link7:CharacterJoint.ConnectedBody": "Princess"}},
      )" + PrincessAt({-1, 1.55f, 0})));
    ecs::Entity princess = PrincessOf("L");
    ecs::Entity rope = World().Filter<Rope>().End().First();

    StepSeconds(1.0);
    EXPECT_TRUE(World().Has<Tied>(princess));
    EXPECT_GT(Feet(princess).y, 1.3f); // hanging above the floor
    EXPECT_FALSE(AnimatorOf(princess).GetBool("Untied"));

    // The tag is set directly, which skips the shot and names the link to cut.
    World().Get<RopeCutTag>(rope).PlaceForCut = Behaviour<engine::Collider>("L/Rope/Link5");
    // Two frames, because the cut system runs after the princess system: the first cuts the rope
    // and the second notices that no princess rope is left.
    Step(2);
    EXPECT_FALSE(World().Has<Tied>(princess));
    EXPECT_TRUE(AnimatorOf(princess).GetBool("Untied"));

    // Down, then along x towards the door at 2 units a second, never past it.
    int frames = 0, walking = 0;
    // The limit of 600 frames, ten seconds at 60 a second, ends the loop if she never gets out;
    // the assertion after it then reports the failure.
    while (!World().Has<Escaped>(princess) && frames < 600) {
        Step();
        ++frames;
        // Counts only the frames after landing, so the time of the drop does not enter into the
        // walking time.
        walking += AnimatorOf(princess).GetBool("Landed") ? 1 : 0;
        EXPECT_LE(Feet(princess).x, 4.0f + 1e-4f);
        EXPECT_FALSE(World().Has<Dead>(princess));
    }
    ASSERT_TRUE(World().Has<Escaped>(princess));
    // Five units on foot at two a second, give or take the landing.
    EXPECT_NEAR(walking / 60.0f, 2.5f, 0.4f);
    EXPECT_TRUE(AnimatorOf(princess).GetBool("Landed"));
    // The door lies at a larger x than she does, so she walks right and Left stays false.
    EXPECT_FALSE(AnimatorOf(princess).GetBool("Left"));
    EXPECT_TRUE(AnimatorOf(princess).GetBool("Door"));
    // Checked for equality and not for nearness: on escaping she is set onto the door's x.
    EXPECT_FLOAT_EQ(Feet(princess).x, 4.0f);
    const Princess& self = World().Get<Princess>(princess);
    EXPECT_EQ(self.MeshRenderer->GetMaterial(), self.HappyMaterial.Get());
    EXPECT_TRUE(self.LoveFx->IsPlaying());
    EXPECT_EQ(Behaviour<engine::Rigidbody>("L/Princess").Constraints, engine::RigidbodyConstraints::FreezeAll);
    // She faces the way she walked.
    EXPECT_GT(self.ModelRoot->Forward().x, 0.99f);

    // Out of the door, the system stops for everyone.
    const engine::Vec3 there = Feet(princess);
    StepSeconds(0.5);
    // A small tolerance is enough, since at walking speed half a second would carry her a whole
    // unit.
    EXPECT_LT(glm::distance(Feet(princess), there), 0.05f);
}

TEST_F(PrincessTest, SheIsFreedOnlyWhenTheLastPrincessRopeAnywhereIsCut)
{
    SpawnLevel(Level("L", std::string(DoorAt4) + ",\n" + PrincessAt({-3, 1, 0}, "A") + ",\n" + PrincessAt({-4, 1, 0}, "B")));
    ecs::Entity a = PrincessOf("L", "A"), b = PrincessOf("L", "B");
    // The ropes are joined to neither princess: what keeps both tied is that a PrincessRope exists
    // anywhere in the world.
    ecs::Entity first = PrincessRopeEntity(), second = PrincessRopeEntity();
    StepSeconds(0.5);
    // Removing the marker has the same meaning to her as a cut, without needing a chain of links.
    World().Del<PrincessRope>(first);
    StepSeconds(0.5);
    EXPECT_TRUE(World().Has<Tied>(a) && World().Has<Tied>(b));
    EXPECT_FLOAT_EQ(Feet(a).x, -3.0f); // tied on the ground: no walking
    World().Del<PrincessRope>(second);
    // A few frames leave room for untying, for noticing the ground and for a first step along x.
    Step(3);
    EXPECT_FALSE(World().Has<Tied>(a) || World().Has<Tied>(b));
    EXPECT_GT(Feet(a).x, -3.0f);
    EXPECT_GT(Feet(b).x, -4.0f);
}

// Lava kills through her sensor: LavaTests.
TEST_F(PrincessTest, FallingOutOfTheLevelAndADummysTouchKillHer)
{
    // At x = 9 she is past the floor's edge at 6, so nothing holds her. This is the only level
    // with a door, yet it serves the princesses of all four.
    SpawnLevel(Level("Fall", std::string(DoorAt4) + ",\n" + PrincessAt({9, 0.8f, 0})));
    // The pairs are set apart along z so that each dummy can touch only the princess meant for it.
    // The floor is only 2 deep, so those at z = 5 and -5 have no ground, which does not matter as
    // they die in the first frame.
    SpawnLevel(Level("Touch", PrincessAt({0, 1, 5})));
    SpawnLevel(Level("Hostage", PrincessAt({0, 1, -5})));
    SpawnLevel(Level("Corpse", PrincessAt({-2, 1, 0})));
    ecs::Entity falling = PrincessOf("Fall"), touched = PrincessOf("Touch");
    ecs::Entity byHostage = PrincessOf("Hostage"), byCorpse = PrincessOf("Corpse");
    // The enemy is about 0.36 away from her and the hostage 0.2. The corpse lies exactly at her
    // feet, so distance cannot be what spares her.
    ecs::Entity enemy = Dummy({0.3f, 1.2f, 5}), hostage = Dummy({-0.2f, 1, -5}), corpse = Dummy({-2, 1, 0});
    World().Get<HostageDummy>(hostage);
    World().Get<DestroyedDummyTag>(corpse);
    Step();

    EXPECT_TRUE(World().Has<Dead>(touched));
    EXPECT_TRUE(World().Get<UCharacterAnimator>(enemy).Animator->GetTrigger("Attack"));
    EXPECT_TRUE(World().Has<Dead>(byHostage));
    EXPECT_FALSE(World().Has<Dead>(byCorpse));
    // She starts at 0.8, still above the deadly height, so one frame must not kill her yet.
    EXPECT_FALSE(World().Has<Dead>(falling));
    // Falling from 0.8 to below 0.1 takes about 0.4 s at a gravity of 9.81. Meanwhile the princess
    // beside the corpse can walk at most 3 of her 6 units to the door, so no escape stops the
    // system first.
    StepSeconds(1.5); // off the edge of the floor and down
    EXPECT_TRUE(World().Has<Dead>(falling));
    EXPECT_FALSE(World().Has<Dead>(byCorpse));
}

TEST_F(PrincessTest, WithoutADoorNothingHappensToHer)
{
    // The same start as the deadly fall in the test above, so the door is the only difference that
    // matters.
    SpawnLevel(Level("L", PrincessAt({9, 0.8f, 0})));
    ecs::Entity princess = PrincessOf("L");
    StepSeconds(1.5);
    // Confirms that she did pass the height that would otherwise kill her, which gives the next
    // check its meaning.
    EXPECT_LT(Feet(princess).y, 0.1f);
    EXPECT_FALSE(World().Has<Dead>(princess));
    // She stays tied although there is no rope at all: without a door even the untying is skipped.
    EXPECT_TRUE(World().Has<Tied>(princess));
}

TEST_F(PrincessTest, TheDoorCanBeReachedInTheAirAndTheFirstOutStopsTheRest)
{
    // Untied right at the opening point, falling past it: rescued without touching ground.
    SpawnLevel(Level("L", std::string(DoorAt4) + ",\n" + PrincessAt({4.05f, 1.3f, 0}, "A") + ",\n" +
                              PrincessAt({-3, 1, 0}, "B")));
    ecs::Entity a = PrincessOf("L", "A"), b = PrincessOf("L", "B");
    // One frame has to be enough for A to be untied and rescued; she starts 0.05 beyond the door
    // and 0.3 above the ground.
    Step();
    EXPECT_TRUE(World().Has<Escaped>(a));
    EXPECT_FLOAT_EQ(Feet(a).x, 4.0f);
    // Taken after A has escaped, so whatever B did in that same frame is already included.
    const float bx = Feet(b).x;
    StepSeconds(0.5);
    // Exact equality: B is on firm ground and free to walk, so any further run of the system would
    // have moved her towards the door.
    EXPECT_FLOAT_EQ(Feet(b).x, bx);
    EXPECT_FALSE(World().Has<Escaped>(b));
}

TEST_F(PrincessTest, APrincessWithoutAnAnimatorEscapesWithNoShow)
{
    SpawnLevel(Level("L", std::string(DoorAt4) + ",\n" + PrincessAt({4.08f, 1, 0})));
    ecs::Entity princess = PrincessOf("L");
    Princess& self = World().Get<Princess>(princess);
    engine::Material* before = self.MeshRenderer->GetMaterial();
    // The reference is cleared before the first step, so that the escape already finds no
    // animator.
    self.Animator.Reset();
    Step();
    EXPECT_TRUE(World().Has<Escaped>(princess));
    // She is close enough to count as out but is not moved onto the door's x of 4: without an
    // animator that step is left out together with the material, the effect and the freezing.
    EXPECT_NEAR(Feet(princess).x, 4.08f, 1e-4f);
    EXPECT_EQ(self.MeshRenderer->GetMaterial(), before);
    EXPECT_FALSE(self.LoveFx->IsPlaying());
    EXPECT_NE(Behaviour<engine::Rigidbody>("L/Princess").Constraints, engine::RigidbodyConstraints::FreezeAll);
}

} // namespace
