// Bombs and breakable props built from the real blueprints: a blast acts within its radius
// only (kills, cuts, breaks, leaves other bombs alone) and shakes the camera; a prop breaks
// as it is made to and lets its content drop.

#include "game/interactions/InteractionFixture.h"

#include "bridges/PhysicsComponents.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CameraComponents.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/RagdollComponent.h"
#include "game/interactions/BombHitProcessing.h"
#include "game/interactions/DestructibleProcessing.h"
#include "game/interactions/RopeCutSystem.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"

#include <algorithm>

using namespace Modules::Velmora;
using Modules::CameraUtils::ShakeCamera;
using Modules::UPhysics::Collidied;
using Modules::ViewHub::EngineView;
using interactiontest::InteractionTest;

namespace {

// The tests here spawn real blueprints, put a hit or a collision on an entity as a component, step
// the world and then look at what is left. The fixture runs the bomb, prop and rope systems in one
// group, so the consequences of a blast are expected within the single step that handles the hit.
// Hits, collisions and rope-cut marks live for one frame only, which means a test has to attach
// them right before stepping. Entity handles and object references are taken before the blast,
// since names and paths may no longer resolve after it.
const char* const BlastEffects = R"({"type": "ParticlesCollection",
  "BombExplosion": "prefabs/effects/bomb_explosion.json", "Destructable": "prefabs/effects/crate_break.json",
  "Collectible": "prefabs/effects/collectible_pickup.json"})";

class Blasts : public InteractionTest {
protected:
    // Loads the effects collection from the JSON text above, then registers the systems together
    // with the components that are cleared at the end of a frame.
    void SetUp() override
    {
        auto effects = Config<ParticlesCollection>("config/test_particles.json", BlastEffects);
        Start([effects](ecs::World& world, ecs::Systems& group) {
            // Bomb processing comes first so that a crate or rope reached by a blast can be
            // handled by the two systems after it in the same frame. The tests step once and
            // expect exactly that. The one-frame removals stand last, because earlier ones would
            // take the hits away before a system had seen them.
            group.Add(std::make_unique<BombHitProcessing>(world, effects, nullptr))
                .Add(std::make_unique<DestructibleProcessing>(world, effects))
                .Add(std::make_unique<RopeCutSystem>(world))
                .OneFrame<BulletHit>()
                .OneFrame<Collidied>()
                .OneFrame<RopeCutTag>();
        });
    }

    // A character standing at `at`: what the blast looks for.
    template <class Tag>
    ecs::Entity Character(engine::Vec3 at)
    {
        engine::SceneObject& object = Create("Character");
        object.GetTransform().SetPosition(at);
        ecs::Entity e = World().NewEntity();
        // Get attaches a component that is not there yet, so a bare call like this one is how a
        // tag is added.
        World().Get<Tag>(e);
        auto& view = World().Get<EngineView>(e);
        view.GameObject = &object;
        view.Transform = &object.GetTransform();
        World().Get<RagdollComponent>(e);
        return e;
    }
    ecs::Entity Projectile()
    {
        ecs::Entity e = World().NewEntity();
        World().Get<Bullet>(e);
        return e;
    }
    // The hit is attached to the target and names the projectile, not the other way round. It is
    // gone again after the step, so one call amounts to one hit.
    void Shoot(ecs::Entity target, ecs::Entity projectile)
    {
        BulletHit& hit = World().Get<BulletHit>(target);
        hit.Bullet = projectile;
        hit.HitDirection = {1, 0, 0};
        Step();
    }
    static bool Cut(ecs::Entity rope) { return rope.Get<Rope>().AlreadyCut; }
};

// A bomb of radius 2.5 at the origin, with things just inside and just outside its reach.
const char* const Yard = R"({
  "name": "Yard",
  "children": [
    {"prefab": "prefabs/level/bomb.json", "name": "Bomb", "position": [0, 0, 0],
     "overrides": {":Rigidbody.IsKinematic": true}},
    {"prefab": "prefabs/level/bomb.json", "name": "Neighbour", "position": [1.5, 0, 0]},
    {"prefab": "prefabs/rope.json", "name": "NearRope", "position": [0, 2, 0]},
    {"prefab": "prefabs/rope.json", "name": "FarRope", "position": [-2.6, 0, 0]},
    {"prefab": "prefabs/level/coin_crate.json", "name": "NearCrate", "position": [-1.5, 0, 0]},
    {"prefab": "prefabs/level/breakable_crate.json", "name": "FarCrate", "position": [0, -2.6, 0]}
  ]
})";

// Distances from the bomb decide the outcome: the dummy at exactly 2.5 is caught and the one at
// 2.51 is not, the princess at (-1, -1) is about 1.41 away and dies, and the one at 3 lives. The
// bomb is kinematic in the blueprint, so it stays at the origin during the step before the shot
// and these numbers hold.
TEST_F(Blasts, AShotBombActsWithinItsRadiusOnly)
{
    SpawnLevel(Yard);
    ecs::Entity edge = Character<TargetDummy>({2.5f, 0, 0});
    ecs::Entity beyond = Character<TargetDummy>({0, 2.51f, 0});
    ecs::Entity dead = Character<TargetDummy>({1, 0, 0});
    World().Get<DestroyedDummyTag>(dead);
    ecs::Entity archer = Character<TargetDummy>({0, 1, 0}); // a target of the gunners only
    World().Get<Player>(archer);
    ecs::Entity princess = Character<Princess>({-1, -1, 0});
    ecs::Entity safe = Character<Princess>({-3, 0, 0});
    ecs::Entity bomb = Named("Bomb"), neighbour = Named("Neighbour"), nearRope = Named("NearRope"),
                farRope = Named("FarRope"), farCrate = Named("FarCrate");
    // The coin is fetched while it still hangs under the crate. Once the crate breaks this path is
    // gone, but the reference stays usable because the coin itself survives.
    engine::SceneObject& coin = Object("Yard/NearCrate/Coin");
    Step();

    ecs::Entity arrow = Projectile();
    Shoot(bomb, arrow);

    EXPECT_FALSE(bomb.IsAlive());
    EXPECT_FALSE(arrow.IsAlive()) << "the arrow is used up";
    // This has to be an ASSERT: Get would add a missing DoKillDummy, and the next line would then
    // read a fresh component instead of reporting that the dummy was spared.
    ASSERT_TRUE(edge.Has<DoKillDummy>()) << "a dummy right at the radius is caught";
    EXPECT_TRUE(edge.Get<DoKillDummy>().ExplodeRagdoll);
    EXPECT_FALSE(beyond.Has<DoKillDummy>());
    EXPECT_FALSE(dead.Has<DoKillDummy>()) << "a dead dummy is not killed again";
    EXPECT_FALSE(archer.Has<DoKillDummy>()) << "a blast spares the archer";
    // The princess is marked Dead directly, whereas dummies receive a DoKillDummy request.
    EXPECT_TRUE(princess.Has<Dead>());
    EXPECT_FALSE(safe.Has<Dead>());
    EXPECT_TRUE(neighbour.IsAlive()) << "bombs do not set each other off";
    EXPECT_TRUE(Cut(nearRope));
    EXPECT_FALSE(Cut(farRope));
    EXPECT_TRUE(farCrate.IsAlive());

    // The crate in reach broke; its coin is out and falls.
    EXPECT_EQ(Scene().Find("NearCrate"), nullptr);
    // The coin moves up to the crate's own parent, which keeps it from being destroyed along with
    // the crate.
    EXPECT_EQ(coin.GetTransform().Parent(), &Object("Yard").GetTransform());
    // This depends on the order of behaviours in the coin's blueprint: the second collider is the
    // one expected to be switched on. Dropping the kinematic flag then lets physics move the coin.
    EXPECT_TRUE(coin.GetBehaviours<engine::Collider>().at(1)->Enabled());
    EXPECT_FALSE(coin.GetBehaviour<engine::Rigidbody>()->IsKinematic);

    // One big shake for the bomb, one small one for the crate; the explosion plays.
    std::vector<float> shakes;
    for (ecs::Entity e : World().Filter<ShakeCamera>().End())
        shakes.push_back(e.Get<ShakeCamera>().ShakeDuration);
    // Sorting makes the comparison independent of the order in which the filter visits entities.
    // Comparing the whole list also proves that nothing else shook the camera, such as the
    // neighbouring bomb or the far crate.
    std::sort(shakes.begin(), shakes.end());
    EXPECT_EQ(shakes, (std::vector<float>{0.2f, 0.5f}));
    EXPECT_NE(Scene().Find("BombExplosion"), nullptr);
}

TEST_F(Blasts, ArrowsAndCrushingCrashesSetOffBombsCrashesSpareImmuneOnes)
{
    struct Case {
        const char* Name;
        bool Shot, Crusher, Immune, GoesOff;
    };
    // A collision needs a CanKillByCollide partner and a bomb that is not immune. Immunity covers
    // collisions only, so in the last row the arrow still sets the bomb off, even though the
    // arrow's entity is already destroyed when the hit is processed.
    for (Case c : {Case{"crushing", false, true, false, true}, Case{"harmless", false, false, false, false},
                   Case{"immune", false, true, true, false},
                   Case{"immune, shot by a spent arrow", true, false, true, true}}) {
        SCOPED_TRACE(c.Name);
        ecs::Entity bomb = SpawnLevel(R"({"name": "Lone", "children": [
            {"prefab": "prefabs/level/bomb.json", "name": "Bomb", "position": [0, 20, 0]}]})").at(0);
        bomb.Get<Bomb>().ImmuneToCollision = c.Immune;
        ecs::Entity other = World().NewEntity();
        if (c.Crusher)
            other.Get<CanKillByCollide>();
        else
            other.Get<DynamicObject>();
        if (c.Shot) {
            World().Get<BulletHit>(bomb).Bullet = other;
            other.Destroy(); // gone before its hit is handled
        } else {
            bomb.Get<Collidied>().Other = other;
        }
        Step();
        EXPECT_EQ(bomb.IsAlive(), !c.GoesOff);
        // A bomb that did not go off is removed by hand, so the next case starts with only its
        // own.
        if (bomb.IsAlive())
            bomb.Destroy();
        Step();
    }
}

TEST_F(Blasts, PropsBreakAsTheyAreMade)
{
    // The two flags after By are written onto the prop, and the last two fields are the expected
    // result. In the trace, By prints as 0 for a shot, 1 for a crash and 2 for a blast.
    struct Case {
        const char* Prefab;
        enum { Shot, Crash, Blast } By;
        bool ConsumeBullet, DestructByCollision, Breaks, Collected;
    };
    const Case cases[] = {
        {"prefabs/level/breakable_crate.json", Case::Shot, true, false, true, false},
        {"prefabs/level/breakable_crate.json", Case::Shot, false, false, true, false},
        {"prefabs/level/breakable_crate.json", Case::Crash, true, false, false, false},
        {"prefabs/level/breakable_crate.json", Case::Crash, true, true, true, false},
        {"prefabs/level/gem.json", Case::Shot, true, false, true, true},
        {"prefabs/level/gem.json", Case::Blast, true, false, false, false},
        {"prefabs/level/gem.json", Case::Crash, true, true, false, false}, // a collectable gives way to arrows only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Prefab) + " by " + std::to_string(int(c.By)));
        ecs::Entity prop = SpawnLevel(std::string(R"({"name": "Shelf", "children": [{"prefab": ")") + c.Prefab +
                                      R"(", "name": "Prop", "position": [0, 20, 0]}]})")
                               .at(0);
        prop.Get<Destructible>().IsConsumeBullet = c.ConsumeBullet;
        prop.Get<Destructible>().DestructByCollision = c.DestructByCollision;
        // An arrow exists in the crash and blast cases too, where it has to survive. In the second
        // row the crate is shot with ConsumeBullet off, so the crate breaks and the arrow stays
        // alive.
        ecs::Entity arrow = Projectile();
        if (c.By == Case::Shot)
            World().Get<BulletHit>(prop).Bullet = arrow;
        else if (c.By == Case::Crash)
            World().Get<Collidied>(prop);
        else
            World().Get<KillDestructible>(prop);
        // The pick-up tag is not among the one-frame components of this fixture, so tags from an
        // earlier row may still be around. Only the increase during this step is compared.
        const size_t collected = Count<CollectableItemDestroyedTag>();
        Step();
        EXPECT_EQ(!prop.IsAlive(), c.Breaks);
        EXPECT_EQ(arrow.IsAlive(), !(c.By == Case::Shot && c.ConsumeBullet));
        EXPECT_EQ(Count<CollectableItemDestroyedTag>() - collected, c.Collected ? 1u : 0u);
        if (prop.IsAlive())
            prop.Destroy();
        if (arrow.IsAlive())
            arrow.Destroy();
        Step();
    }
}

} // namespace
