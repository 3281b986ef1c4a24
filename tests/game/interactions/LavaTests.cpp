// Lava and gadgets through their real wiring: drops of a lava pool touch the sensors of
// the shipped dummy and princess, which die and fade to red; water poured on lava leaves
// stones (or plain balls without the effects manager); a shot button drops its weight; the
// small gadgets copy a rotation and pulse a fluid's colour.

#include "game/interactions/InteractionFixture.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSpawner.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/DummyDestructor.h"
#include "game/characters/GoingRedConfig.h"
#include "game/characters/RagdollComponent.h"
#include "game/characters/LavaSensorComponent.h"
#include "game/interactions/AlphaChannelPicker.h"
#include "game/interactions/DummyLavaProcessing.h"
#include "game/interactions/GoingRedSystem.h"
#include "game/interactions/InteractableButtonSystem.h"
#include "game/interactions/LavaConfig.h"
#include "game/interactions/LavaFxManager.h"
#include "game/interactions/LavaSensorSystem.h"
#include "game/interactions/PrincessConfig.h"
#include "game/interactions/PrincessSystem.h"
#include "game/interactions/RotationSync.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/StateFactory.h"

using namespace Modules::Velmora;
using interactiontest::InteractionTest;

namespace {

// Floor from x = -6 to 6 with its top at y = 1 (she dies of falling below 0.1), and a door unless told otherwise.
std::string Level(const std::string& more, bool door = true)
{
    // The floor and the door each end with a comma, so the text is valid JSON only if the caller
    // passes at least one more object, without a trailing comma of its own.
    return R"({"name": "L", "children": [
      {"name": "Floor", "layer": "Level", "position": [0, 0.5, 0],
       "behaviours": [{"type": "BoxCollider", "Size": [12, 1, 2]}]},
      )" + std::string(door ? R"({"prefab": "prefabs/level/door.json", "position": [5, 1, 0]},)" : "") + more + "]}";
}

// A lava pool spread over `area` (width, height) around `at`, with its collision handler.
std::string Lava(const char* at, const char* area, int drops = 120, const char* layer = "Default")
{
    // The position and the area are inserted as ready JSON arrays. The text ends without a comma,
    // so callers add one before the next object. The first literal is wrapped in std::string
    // because two char pointers cannot be joined with +.
    return std::string(R"({"name": "Lava", "tag": "Lava", "layer": ")") + layer + R"(", "position": )" + at + R"(,
       "behaviours": [{"type": "FluidSpawner", "ParticlesTag": "Lava", "DropCount": )" + std::to_string(drops) +
           R"(, "Area": )" + area + R"(, "CollisionEvents": ["Lava"]}, {"type": "LavaCollision"}]})";
}

class LavaTest : public InteractionTest {
protected:
    void SetUp() override
    {
        auto princess = Config<PrincessConfig>("config/test_princess.json", R"({"type": "PrincessConfig",
            "LandingLayers": ["Default", "Level"], "PrincessSpeed": 2})");
        // The princess gets settings written here, while the fade uses the shipped file, so the
        // timing and the material key checked below depend on that asset.
        auto red = Assets->Load<GoingRedConfig>("config/going_red.json");
        ASSERT_TRUE(red);
        // LavaSensorSystem comes first so that a sensor's flag is already in the world when the
        // dummy and princess systems run in the same frame. The systems that act on a death, the
        // fade and the destructor, follow after them. BulletHit is cleared last, once the button
        // system has read it.
        Start([princess, red](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<LavaSensorSystem>(world))
                .Add(std::make_unique<InteractableButtonSystem>(world))
                .Add(std::make_unique<DummyLavaProcessing>(world))
                .Add(std::make_unique<PrincessSystem>(world, princess))
                .Add(std::make_unique<GoingRedSystem>(world, red))
                .Add(std::make_unique<DummyDestructor>(world, nullptr, std::make_shared<DummyDestructForceConfig>()))
                .OneFrame<BulletHit>();
        });
    }
    // Counts direct children only; objects deeper in the tree are not seen.
    int Children(const std::string& path, const std::string& name)
    {
        int n = 0;
        for (engine::Transform* child : Object(path).GetTransform().Children())
            n += child->GetSceneObject().Name() == name;
        return n;
    }
};

TEST_F(LavaTest, LavaKillsTheShippedDummyAndPrincessThroughTheirSensors)
{
    // The pool spans x from -3.5 to 3.5 and y from 1.15 to 1.45, just above the floor's top at 1,
    // so it covers the dummy at -2, the princess at 2 and the decoy between them. The decoy has
    // the same component but not the tag, and must not react.
    SpawnLevel(Level(Lava("[0, 1.3, 0]", "[7, 0.3]") + R"(,
      {"prefab": "prefabs/dummy.json", "name": "Dummy", "position": [-2, 1, 0]},
      {"prefab": "prefabs/princess.json", "name": "Princess", "position": [2, 1, 0]},
      {"name": "Decoy", "position": [0, 1.2, 0],
       "behaviours": [{"type": "SphereCollider", "Radius": 0.3, "IsTrigger": true}, {"type": "LavaSensorComponent"}]})"));
    ecs::Entity dummy = Named("Dummy"), princess = Named("Princess");
    ASSERT_TRUE(World().Has<LavaSensor>(dummy) && World().Has<MayGoingRed>(dummy));
    ASSERT_TRUE(World().Has<LavaSensor>(princess) && World().Has<MayGoingRed>(princess));
    Step(4);

    EXPECT_TRUE(World().Get<LavaSensor>(dummy).WasInLava);
    ASSERT_TRUE(World().Has<DoKillDummy>(dummy));
    const DoKillDummy& kill = World().Get<DoKillDummy>(dummy);
    // A lava death has force 0 and neither throws nor bleeds, unlike an arrow's kill with force 1
    // or a crushing.
    EXPECT_EQ(kill.KillForce, 0);
    EXPECT_FALSE(kill.ThrowRagdoll || kill.Bleed);
    EXPECT_TRUE(World().Has<Dead>(princess));
    EXPECT_FALSE(World().Get<RagdollComponent>(princess).Animator->Enabled()) << "ragdoll on";
    // The request is removed by hand to see whether it returns. WasInLava stays set, so the next
    // frame must ask for the kill again.
    World().Del<DoKillDummy>(dummy);
    Step();
    EXPECT_TRUE(World().Has<DoKillDummy>(dummy)) << "asked again every frame";
    EXPECT_FALSE(Behaviour<LavaSensorComponent>("L/Decoy").WasInLava()) << "not tagged LavaSensor";
    // The frame after the flag reached the world, the sensors switched off.
    EXPECT_FALSE(Object("L/Dummy/LavaSensor").ActiveSelf());
    EXPECT_FALSE(Object("L/Princess/LavaSensor").ActiveSelf());

    // White, fading, then red (Speed 1 from white to TargetGB 0.3: about 0.7 s).
    for (ecs::Entity who : {dummy, princess}) {
        const MayGoingRed& red = World().Get<MayGoingRed>(who);
        EXPECT_TRUE(red.GoingRed);
        ASSERT_FALSE(red.Renderers.empty());
        // While fading, the renderers use the character's own GoingRedMaterial.
        EXPECT_EQ(red.Renderers.front()->GetMaterial(), red.GoingRedMaterial.Get());
    }
    // Each character needs a material of its own, or the fade of one would also colour the other.
    EXPECT_NE(World().Get<MayGoingRed>(dummy).GoingRedMaterial.Get(), World().Get<MayGoingRed>(princess).GoingRedMaterial.Get());
    // One second is longer than the fade of about 0.7 s, so both must have reached the end state
    // and exchanged the fading material for the burnt one.
    StepSeconds(1);
    for (ecs::Entity who : {dummy, princess}) {
        const MayGoingRed& red = World().Get<MayGoingRed>(who);
        EXPECT_TRUE(red.AlreadyRed && !red.GoingRed);
        for (const RendererRef& renderer : red.Renderers)
            EXPECT_EQ(renderer->GetMaterial()->Key(), "materials/char_burnt_red.json");
    }
}

TEST_F(LavaTest, WithoutADoorLavaDoesNotKillThePrincess)
{
    SpawnLevel(Level(Lava("[0, 1.3, 0]", "[2, 0.3]", 60) + R"(,
      {"prefab": "prefabs/princess.json", "name": "Princess", "position": [0, 1, 0]})", false));
    ecs::Entity princess = Named("Princess");
    Step(4);
    // The contact itself must have happened. Without this check the test would also pass if the
    // lava never reached her.
    EXPECT_TRUE(World().Get<LavaSensor>(princess).WasInLava);
    EXPECT_FALSE(World().Has<Dead>(princess));
}

// A walker that steps over the edge of a pit and burns does not stay standing in the air:
// it falls in, and the lava (on the shipped lava layer, which dead bodies sink through) stays
// in its pit instead of splashing over the banks.
TEST_F(LavaTest, AWalkerThatBurnsAtThePitsEdgeFallsInAndTheLavaStaysInThePit)
{
    // The banks end at x = -0.2 and x = 2.4 with their tops at y = 1, which leaves a pit 2.6 wide
    // with its floor at y = 0.1. The lava starts between x = 0.05 and 2.15. The walker stands at
    // -0.35, only 0.15 from the edge, and is turned by 90 degrees to face the pit.
    SpawnLevel(R"({"name": "L", "children": [
      {"name": "BankLeft", "layer": "Level", "position": [-3.2, 0.5, 0], "behaviours": [{"type": "BoxCollider", "Size": [6, 1, 2]}]},
      {"name": "BankRight", "layer": "Level", "position": [5.4, 0.5, 0], "behaviours": [{"type": "BoxCollider", "Size": [6, 1, 2]}]},
      {"name": "PitFloor", "layer": "Level", "position": [1.1, 0, 0], "behaviours": [{"type": "BoxCollider", "Size": [2.6, 0.2, 2]}]},
      )" + Lava("[1.1, 0.55, 0]", "[2.1, 0.8]", 110, "Lava") + R"(,
      {"prefab": "prefabs/dummy.json", "name": "Walker", "position": [-0.35, 1, 0], "rotation": [0, 90, 0]}]})");
    // This test waits for DestroyedDummyTag, so the gameplay state is created first. The sensor
    // test creates no such state and finds its kill request still pending on the dummy.
    EventGroup::StateFactory::CreateState<EventGroup::GameplayState>(World());
    ecs::Entity walker = Named("Walker");
    const RagdollComponent& ragdoll = World().Get<RagdollComponent>(walker);
    const engine::Rigidbody* top = nullptr;
    // The highest body at the start is taken as the head. The pointer is kept through the fall, so
    // the same body is checked afterwards even when it is no longer the highest.
    for (const RigidbodyRef& ref : ragdoll.Rigidbodies)
        if (!top || ref->Position().y > top->Position().y)
            top = ref.Get();
    ASSERT_TRUE(top);
    StepSeconds(5);

    ASSERT_TRUE(World().Has<DestroyedDummyTag>(walker)) << "burned";
    EXPECT_LT(top->Position().y, 1.0f) << "its head is still above the ground: it stands where it burned";
    EXPECT_GT(top->Position().x, 0.0f) << "fell the way it faced, into the pit";
    // The limits are the pit's walls and the bank's top with a margin of 0.1: -0.3 to 2.5 in x and
    // below 1.1 in y. Empty slots and drops no longer live are skipped.
    for (const auto& drop : Behaviour<engine::FluidSpawner>("L/Lava").Drops())
        if (drop && drop->IsLive()) {
            const engine::Vec3 at = drop->GetTransform().Position();
            EXPECT_TRUE(at.x > -0.3f && at.x < 2.5f && at.y < 1.1f) << "a drop splashed out of the pit to " << at.x << ", " << at.y;
        }
}

TEST_F(LavaTest, WaterMeetingLavaLeavesStonesOrPlainBallsWithoutTheEffectsManager)
{
    for (bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "with the effects manager" : "without");
        engine::ParticleSystem* steam = nullptr;
        if (withManager) {
            engine::SceneObject& fx = Create("LavaFx");
            steam = &Create("Steam", &fx).AddBehaviour<engine::ParticleSystem>();
            steam->PlayOnAwake = false;
            // The steam must be silent before the water falls, so that its playing later shows the
            // manager started it.
            steam->Stop(true);
            auto& manager = fx.AddBehaviour<LavaFxManager>();
            manager.LavaConfig = Assets->Load<LavaConfig>("config/lava.json");
            manager.Steam = steam;
        }
        // The water starts one unit above the lava and falls onto it, so no drops are in contact
        // at the beginning.
        SpawnLevel(Level(Lava("[0, 1.2, 0]", "[2, 0.3]", 60) + R"(,
          {"name": "Water", "tag": "Water", "position": [0, 2.2, 0],
           "behaviours": [{"type": "FluidSpawner", "ParticlesTag": "Water", "DropCount": 20, "Area": [0.6, 0.3]}]})"));
        auto& lava = Behaviour<engine::FluidSpawner>("L/Lava");
        StepSeconds(1.5);
        const int stones = Children("L", "LavaStone"), balls = Children("L", "Sphere");
        // Without this check the next one would also hold if nothing met, as 0 == 60 - 60.
        EXPECT_GT(stones + balls, 0);
        // If 45 of the 60 lava drops are still live, for example, 15 stones or balls must lie in
        // the level.
        EXPECT_EQ(stones + balls, 60 - lava.LiveDropCount()) << "one stone per lava drop gone";
        if (withManager) {
            EXPECT_EQ(balls, 0);
            EXPECT_TRUE(steam->IsPlaying());
            // The manager must be gone before the second pass, which is about the case without it.
            Object("LavaFx").Destroy();
        } else {
            EXPECT_EQ(stones, 0);
        }
        // The old level is removed and a frame run, so that in the next pass the paths L and
        // L/Lava lead to the new objects and no stones of the first pass are counted.
        Object("L").Destroy();
        Step();
    }
}

TEST_F(LavaTest, AShotButtonDropsItsWeightAndAnotherShotChangesNothing)
{
    // Face has no collider and Stem has one; that difference is what the checks on the pressed
    // button are about. The button refers to the weight by name, and to itself for the Animator.
    SpawnLevel(Level(R"(
      {"name": "Button", "position": [0, 4, 0],
       "behaviours": [{"type": "ButtonTemplate", "id": "button", "RigidbodyForEnable": "Weight", "Animator": "Button"},
                      {"type": "Animator"}, {"type": "BoxCollider", "Size": [0.4, 0.4, 0.4]}],
       "children": [{"name": "Face"},
                    {"name": "Stem", "behaviours": [{"type": "BoxCollider"}]}]},
      {"name": "Weight", "position": [0, 3, 0],
       "behaviours": [{"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
                      {"type": "BoxCollider", "Size": [0.6, 0.6, 0.6]}]})"));
    ecs::Entity button = Named("Button");
    auto& weight = Behaviour<engine::Rigidbody>("L/Weight");
    auto& animator = Behaviour<engine::Animator>("L/Button");
    // Kinematic and without gravity, the weight must hang still at y = 3 until the shot.
    Step(10);
    EXPECT_FLOAT_EQ(weight.GetTransform().Position().y, 3.0f);

    // The hit is left at its default values, with no projectile or collider: its presence is
    // enough to press the button.
    World().Get<BulletHit>(button);
    Step();
    EXPECT_TRUE(weight.UseGravity && !weight.IsKinematic);
    EXPECT_TRUE(animator.GetTrigger("Press"));
    // It stays pushed in: the face shrinks and sinks, the stem holding it does not.
    const engine::Transform& face = Object("L/Button/Face").GetTransform();
    // The scale is copied while face stays a reference, so the last check compares the value after
    // the first shot with the one after the second.
    const engine::Vec3 pressed = face.LocalScale();
    EXPECT_LT(pressed.x, 1.0f);
    EXPECT_GT(face.LocalPosition().z, 0.0f);
    EXPECT_EQ(Object("L/Button/Stem").GetTransform().LocalScale(), engine::Vec3(1));
    StepSeconds(0.5);
    // The weight has room to pass y = 2: with its half height of 0.3 it comes to rest on the floor
    // only at about 1.3.
    EXPECT_LT(weight.GetTransform().Position().y, 2.0f);
    // The trigger is cleared to see what the second shot does. It sets Press again, but the face
    // must not shrink a second time.
    animator.ResetTrigger("Press");
    World().Get<BulletHit>(button);
    Step();
    EXPECT_TRUE(weight.UseGravity && !weight.IsKinematic);
    EXPECT_TRUE(animator.GetTrigger("Press"));
    EXPECT_EQ(face.LocalScale(), pressed) << "pressed once only";
}

TEST_F(LavaTest, GadgetsCopyTheTargetsZAngleAndSweepTheFluidsAlpha)
{
    engine::SceneObject& target = Create("Lever");
    target.GetTransform().SetLocalEulerAngles({0, 0, 30});
    auto& sync = Create("Wheel").AddBehaviour<RotationSync>();
    sync.TargetTransform = &target.GetTransform();
    // The target's z angle is written to the chosen axis of the wheel. With X chosen, the wheel
    // ends at x = 30 while its own z stays 0.
    sync.Axis = AxisForSync::X;
    auto& fluid = Create("Water").AddBehaviour<engine::FluidSpawner>();
    // No drops are needed, as only the spawner's fill colour is examined.
    fluid.DropCount = 0;
    fluid.FillColor.a = 0.98f;
    auto& picker = Create("Pulse").AddBehaviour<AlphaChannelPicker>();
    picker.WSpawner = &fluid;
    // Three frames take the alpha from 0.98 to 0.99, to 1.00 and back to 0.99. The final value
    // alone would also fit a single step upwards, so the direction in wise is checked as well.
    Step(3);
    EXPECT_NEAR(sync.GetTransform().LocalEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(sync.GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(picker.wise, -1) << "turned at the top";
    EXPECT_NEAR(fluid.FillColor.a, 0.99f, 1e-4f);
}

} // namespace
