// The looks that follow impacts, through the scene's pooled ImpactFx: dust where an arrow
// meets the level (coloured by what it met, none off steel or characters), dust where a
// body lands hard (none for a soft landing), splinters from a broken crate, and embers
// rising off lava.

#include "game/interactions/InteractionFixture.h"

#include "bridges/PhysicsComponents.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSpawner.h"
#include "game/characters/ImpactFx.h"
#include "game/interactions/ArrowDustSystem.h"
#include "game/interactions/DestructibleProcessing.h"
#include "game/interactions/LavaConfig.h"
#include "game/interactions/LavaFxManager.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/LevelObjectComponents.h"

#include <algorithm>
#include <string>

using namespace Modules::Velmora;
using interactiontest::InteractionTest;

namespace {

// Two pools that keep their particles long enough to be counted.
const char* const ImpactPools = R"({"name": "Fx",
  "behaviours": [{"type": "ImpactFx", "Dust": "Dust", "Splinters": "Splinters", "DustCount": 9, "SplinterCount": 12}],
  "children": [
    {"name": "Dust", "behaviours": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false,
      "EmissionRate": 0, "OwnRandom": true, "StartLifetime": 5, "StartColor": [0.9, 0.85, 0.75, 0.8]}]},
    {"name": "Splinters", "behaviours": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false,
      "EmissionRate": 0, "OwnRandom": true, "StartLifetime": 5, "Stretch": 4, "SpinSpeed": 900}]}]})";

// Runs the arrow dust and destructible systems against one spawned ImpactFx whose two pools emit
// nothing by themselves. Whatever the tests count therefore came from an impact, and the
// five-second lifetime keeps it there until it is counted.
class Effects : public InteractionTest {
protected:
    void SetUp() override
    {
        // DestructibleProcessing gets no effects collection here, so the splinters that are
        // counted come from the ImpactFx pool alone.
        Start([](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<ArrowDustSystem>(world))
                .Add(std::make_unique<DestructibleProcessing>(world, nullptr))
                .OneFrame<BulletCollided>()
                .OneFrame<BulletHit>()
                .OneFrame<Modules::UPhysics::Collidied>();
        });
        Spawn(*Blueprint("prefabs/test_impact_fx.json", ImpactPools));
        Step();
        // The code under test reaches the pools through the shared instance, so it must be the
        // object spawned here. A fatal failure in SetUp makes the test framework skip the test
        // body.
        ASSERT_EQ(ImpactFx::Instance(), &Behaviour<ImpactFx>("Fx"));
    }
    engine::ParticleSystem& Dust() { return Behaviour<engine::ParticleSystem>("Fx/Dust"); }
    engine::ParticleSystem& Splinters() { return Behaviour<engine::ParticleSystem>("Fx/Splinters"); }

    // An arrow flying right whose ray met `collider` (of `other`, or of the level) this frame.
    void ArrowMeets(engine::Collider* collider, ecs::Entity other = ecs::Entity::Null())
    {
        // Here the collision sits on the arrow itself, unlike BulletHit, which sits on the thing
        // that was hit. The normal points back against the flight direction, and that is what the
        // velocity check in the dust test relies on. The arrow is deleted after the step so that
        // it plays no part in later ones.
        ecs::Entity arrow = World().NewEntity();
        World().Get<Bullet>(arrow).Direction = {1, 0, 0};
        BulletCollided& hit = World().Get<BulletCollided>(arrow);
        hit.HitPoint = {1, 2, 0};
        hit.HitNormal = {-1, 0, 0};
        hit.Collider = collider;
        hit.Other = other;
        Step();
        World().DelEntity(arrow);
    }
};

TEST_F(Effects, AnArrowMeetingTheLevelPuffsDustOfWhatItMet)
{
    // Entity and Puffs together choose the component of the other side: with an entity, Puffs
    // means a loose DynamicObject and no Puffs means a TargetDummy. Without an entity the arrow
    // reports a null one, as for plain level pieces.
    struct Case {
        const char* Name;
        const char* Object; // a level piece, its collider on the root
        bool Entity;        // the piece has a view: loose (a DynamicObject) or a character
        bool Puffs;
    };
    const Case cases[] = {
        {"grass", R"({"name": "P", "behaviours": [{"type": "BoxCollider"},
           {"type": "MeshRenderer", "Mesh": "Box", "Material": "materials/level_ground.json"}]})", false, true},
        {"stone", R"({"name": "P", "behaviours": [{"type": "BoxCollider"},
           {"type": "MeshRenderer", "Mesh": "Box", "Material": "materials/level_stone.json"}]})", false, true},
        {"steel throws sparks, not dust", R"({"prefab": "prefabs/level/ricochet_wall.json", "name": "P"})", false, false},
        {"a loose crate", R"({"prefab": "prefabs/level/crate.json", "name": "P"})", true, true},
        {"a dummy: the hit systems' own effects", R"({"name": "P", "behaviours": [{"type": "BoxCollider"}]})", true, false},
    };
    std::vector<engine::Color> colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SpawnLevel(std::string(R"({"name": "L", "children": [)") + c.Object + "]}");
        auto* collider = Object("L/P").GetBehaviour<engine::Collider>();
        ecs::Entity other = ecs::Entity::Null();
        if (c.Entity) {
            other = World().NewEntity();
            if (c.Puffs)
                World().Get<DynamicObject>(other);
            else
                World().Get<TargetDummy>(other);
        }
        // Dust lives for five seconds, so without this the puff of the previous case would be
        // counted again.
        Dust().Clear();
        ArrowMeets(collider, other);
        EXPECT_EQ(Dust().ParticleCount() > 0, c.Puffs);
        for (const auto& p : Dust().Particles())
            EXPECT_LT(p.Velocity.x, 0.0f) << "blown back out of the surface, not through it";
        // Only grass and stone pass this condition, in table order, which makes index 0 grass and
        // index 1 stone below. The loose crate puffs as well but is left out because it has an
        // entity. Adding or moving such rows changes what the indices mean.
        if (c.Puffs && !c.Entity)
            colours.push_back(Dust().Particles().front().Colour);
        // The level goes before the next case spawns another one under the same name, as the
        // collider is looked up by the path L/P. The null entity counts as not alive, so the cases
        // without an entity skip the deletion.
        Object("L").Destroy();
        if (other.IsAlive())
            World().DelEntity(other);
        Step();
    }
    // Stops the test before the indexing below if a surface gave no dust.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0], Behaviour<ImpactFx>("Fx").GrassDustColor) << "grass gives the earth beneath it";
    EXPECT_NE(colours[1], colours[0]);
    EXPECT_NE(colours[1], Dust().StartColour) << "stone tints the dust";
}

TEST_F(Effects, ABodyPuffsDustWhenItLandsHardOnly)
{
    struct Case {
        float Height; // of the box's bottom over the floor
        bool Puffs;
    };
    // With gravity near 9.8, a drop of 0.2 lands at about 2 units per second, under the MinSpeed
    // of 3, while a drop of 2.5 lands at about 7. The longer fall takes roughly 0.7 seconds, so
    // the one second simulated below covers it.
    for (const Case c : {Case{0.2f, false}, Case{2.5f, true}}) {
        SCOPED_TRACE(c.Height);
        // The floor is 1 high and centred at -0.5, so its top lies at y = 0. The box is centred
        // half a unit above its drop height, which puts its bottom at exactly that height.
        SpawnLevel(R"({"name": "L", "children": [
          {"name": "Floor", "position": [0, -0.5, 0], "behaviours": [{"type": "BoxCollider", "Size": [10, 1, 2]}]},
          {"name": "Box", "position": [0, )" + std::to_string(0.5f + c.Height) + R"(, 0], "behaviours": [
            {"type": "Rigidbody", "Mass": 2}, {"type": "BoxCollider"}, {"type": "LandingDust", "MinSpeed": 3}]}]})");
        Dust().Clear();
        StepSeconds(1.0);
        EXPECT_EQ(Dust().ParticleCount() > 0, c.Puffs);
        for (const auto& p : Dust().Particles())
            EXPECT_NEAR(p.Position.y, 0.0f, 1.5f) << "where it landed";
        Object("L").Destroy();
        Step();
    }
}

// Crate and gem stand eight units apart and are shot one after the other, so the splinters can be
// told apart by place and by time.
TEST_F(Effects, ABrokenCrateThrowsTumblingSplinters)
{
    ecs::Entity crate = SpawnLevel(R"({"name": "L", "children": [
        {"prefab": "prefabs/level/breakable_crate.json", "name": "Crate", "position": [4, 3, 0]}]})").at(0);
    ecs::Entity gem = SpawnLevel(R"({"name": "M", "children": [
        {"prefab": "prefabs/level/gem.json", "name": "Gem", "position": [-4, 3, 0]}]})").at(0);
    World().Get<BulletHit>(crate).Bullet = World().NewEntity();
    Step();
    ASSERT_FALSE(crate.IsAlive());
    // The exact count of 12 holds because the pool's emission rate is 0, leaving the burst as the
    // only source.
    EXPECT_EQ(Splinters().ParticleCount(), Behaviour<ImpactFx>("Fx").SplinterCount);
    for (const auto& p : Splinters().Particles()) {
        // The expected centre is half a unit above the crate's position, and splinters may lie up
        // to one unit around it.
        EXPECT_LT(glm::distance(p.Position, engine::Vec3(4, 3.5f, 0)), 1.0f);
        EXPECT_NE(p.Spin, 0.0f) << "splinters tumble";
    }
    // A collectable breaks into its pick-up, not into wood.
    Splinters().Clear();
    // The pool has just been emptied, as the crate's splinters would otherwise still be alive and
    // hide whether the gem added its own.
    World().Get<BulletHit>(gem).Bullet = World().NewEntity();
    Step();
    ASSERT_FALSE(gem.IsAlive());
    EXPECT_EQ(Splinters().ParticleCount(), 0);
}

TEST_F(Effects, EmbersRiseOffTheTopOfTheLava)
{
    engine::SceneObject& fx = Create("LavaFx");
    auto& embers = Create("Embers", &fx).AddBehaviour<engine::ParticleSystem>();
    embers.PlayOnAwake = false;
    // The particle system's own playback is stopped, leaving the LavaFxManager to supply the
    // embers.
    embers.Stop(true);
    embers.OwnRandom = true;
    // Longer than the two seconds simulated, so no ember expires before it is counted. At 10 a
    // second about 20 are expected, and the bounds of 12 and 28 leave 8 either way.
    embers.StartLifetime = 3;
    embers.StartSpeed = 1;
    embers.ConeAngle = 10;
    auto& manager = fx.AddBehaviour<LavaFxManager>();
    manager.LavaConfig = Assets->Load<LavaConfig>("config/lava.json");
    manager.Embers = &embers;
    manager.EmbersPerSecond = 10;
    // The floor's top is at y = 1 and the lava spawner sits just above it at 1.2, so the drops
    // come to rest on a surface much wider than the area they start in.
    SpawnLevel(R"({"name": "L", "children": [
      {"name": "Floor", "layer": "Level", "position": [0, 0.5, 0], "behaviours": [{"type": "BoxCollider", "Size": [12, 1, 2]}]},
      {"name": "Lava", "tag": "Lava", "position": [0, 1.2, 0], "behaviours": [{"type": "FluidSpawner",
        "ParticlesTag": "Lava", "DropCount": 100, "Area": [3, 0.3], "CollisionEvents": ["Lava"]}, {"type": "LavaCollision"}]}]})");
    StepSeconds(2.0);
    // About 10 a second for 100 drops.
    EXPECT_GE(embers.ParticleCount(), 12);
    EXPECT_LE(embers.ParticleCount(), 28);
    // Starts far below the scene so that the first drop replaces it, and ends as the height of the
    // highest drop.
    float lavaTop = -1e9f;
    for (const auto& drop : Behaviour<engine::FluidSpawner>("L/Lava").Drops())
        lavaTop = std::max(lavaTop, drop->GetTransform().Position().y);
    // The lava's top is measured once, after the run, while the embers left it at different
    // moments as the drops moved. The margin of 0.2 allows for that difference.
    for (const auto& p : embers.Particles()) {
        EXPECT_GT(p.Velocity.y, 0.0f);
        EXPECT_GT(p.Position.y, lavaTop - 0.2f) << "off the top, not out of the depths";
    }
}

} // namespace
