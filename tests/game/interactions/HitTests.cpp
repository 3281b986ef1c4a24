// What a projectile's hit does to dummies, the princess, coins, loose objects and the
// projectile itself; crushing and lava kills.

#include "game/interactions/InteractionFixture.h"

#include "bridges/PhysicsComponents.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/Limb.h"
#include "game/characters/ParticlesCollection.h"
#include "game/interactions/CoinHitProcessing.h"
#include "game/interactions/CrushProcessing.h"
#include "game/interactions/DummyHitProcessing.h"
#include "game/interactions/DummyLavaProcessing.h"
#include "game/interactions/DynamicObjectHitProcessing.h"
#include "game/interactions/PrincessHitProcessing.h"
#include "game/interactions/RicochetSystem.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ScreenComponents.h"

#include <glm/geometric.hpp>

using namespace Modules::Velmora;
using Modules::ViewHub::EngineView;
using Modules::UPhysics::Collidied;
using interactiontest::InteractionTest;

namespace {

// The ricochet and coin tests look their effects up in the scene under these same two names,
// BulletHole and CoinPickUp.
const char* const RicochetEffects = R"({"type": "ParticlesCollection",
  "CoinPickUp": "prefabs/effects/coin_pickup.json", "BulletHole": "prefabs/effects/bullet_hole.json"})";

class Hits : public InteractionTest {
protected:
    // RicochetSystem is added first and the OneFrame entries last. A BulletCollided, BulletHit or
    // Collidied that a test writes before Step is thus still there for every system in the group,
    // and is cleared before the next Step. With the clearing placed earlier, the systems after it
    // would see no hit.
    void SetUp() override
    {
        auto effects = Config<ParticlesCollection>("config/test_particles.json", RicochetEffects);
        // The lambda copies the effects pointer, because the same collection is handed to both the
        // ricochet and the coin system.
        Start([effects](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<RicochetSystem>(world, effects))
                .Add(std::make_unique<DummyHitProcessing>(world))
                .Add(std::make_unique<PrincessHitProcessing>(world))
                .Add(std::make_unique<DummyLavaProcessing>(world))
                .Add(std::make_unique<CoinHitProcessing>(world, effects))
                .Add(std::make_unique<DynamicObjectHitProcessing>(world))
                .Add(std::make_unique<CrushProcessing>(world))
                .OneFrame<BulletCollided>()
                .OneFrame<BulletHit>()
                .OneFrame<Collidied>();
        });
        // One frame runs on the empty world, so the first Step in a test is not the group's first.
        Step();
    }

    // A flying arrow: a view with a blood effect.
    ecs::Entity Projectile(engine::Vec3 at = {0, 1, -0.5f})
    {
        engine::SceneObject& object = Create("Arrow");
        object.GetTransform().SetPosition(at);
        ecs::Entity e = World().NewEntity();
        // Get adds the component when the entity has none and returns a reference to it. The tests
        // use this to tag entities too, so a bare Get whose result is dropped is a write, not a
        // read.
        auto& view = World().Get<EngineView>(e);
        view.GameObject = &object;
        view.Transform = &object.GetTransform();
        Bullet& bullet = World().Get<Bullet>(e);
        // Both effects are children of the arrow's own object, so they belong to its view and
        // follow it.
        bullet.BloodParticles = &Create("Blood", &object).AddBehaviour<engine::ParticleSystem>();
        bullet.RichocheteParticles = &Create("Sparks", &object).AddBehaviour<engine::ParticleSystem>();
        // Both effects must be silent before the hit. Otherwise IsPlaying would be true whether or
        // not a system started them.
        bullet.BloodParticles->PlayOnAwake = bullet.RichocheteParticles->PlayOnAwake = false;
        bullet.BloodParticles->Stop(true);
        bullet.RichocheteParticles->Stop(true);
        return e;
    }
    // The hit is written on the target, not on the arrow, and nothing happens until the next Step.
    // Several hits on different targets can therefore be queued and judged in one frame.
    void Hit(ecs::Entity target, ecs::Entity projectile, engine::Collider* collider, engine::Vec3 point = {0, 1, 0})
    {
        BulletHit& hit = World().Get<BulletHit>(target);
        hit.Bullet = projectile;
        hit.OtherCollider = collider;
        hit.HitPoint = point;
        hit.HitDirection = {1, 0, 0};
        hit.Impulse = 250;
        // The Bullet is copied into the hit at this moment. For a deleted arrow the copy keeps its
        // default values, while hit.Bullet still holds the stale handle; the tests with a gone
        // arrow depend on exactly that pair.
        if (const Bullet* bullet = World().TryGet<Bullet>(projectile)) // none for a gone arrow
            hit.BulletComponent = *bullet;
    }

    // A character with a body collider and a head limb.
    struct Body {
        // The collider pointers are borrowed from the scene objects and are valid only while the
        // character's object exists.
        ecs::Entity Entity;
        engine::Collider* Torso;
        engine::Collider* Head;
    };
    // The tag is the only difference between a dummy and a princess built here, so any difference
    // in how they die comes from the system that handles that tag.
    template <class Tag>
    Body Character()
    {
        engine::SceneObject& root = Create("Character");
        auto* torso = &root.AddBehaviour<engine::BoxCollider>();
        engine::SceneObject& head = Create("Head", &root);
        auto* headCollider = &head.AddBehaviour<engine::SphereCollider>();
        // The limb sits on an object of its own and refers to the head collider through
        // ParentCollider. The torso collider has no limb at all, which is what tells a head hit
        // from a body hit.
        Limb& limb = Create("HeadLimb", &root).AddBehaviour<Limb>();
        limb.ParentCollider = headCollider;
        limb.IsHead = true;
        // The trigger starts enabled. The princess test reads its being disabled as the sign that
        // the ragdoll took over.
        auto* trigger = &Create("HitTrigger", &root).AddBehaviour<engine::BoxCollider>();
        trigger->IsTrigger = true;

        ecs::Entity e = World().NewEntity();
        World().Get<Tag>(e);
        auto& view = World().Get<EngineView>(e);
        view.GameObject = &root;
        view.Transform = &root.GetTransform();
        RagdollComponent& ragdoll = World().Get<RagdollComponent>(e);
        ragdoll.Limbs = {&limb};
        ragdoll.HitTrigger = trigger;
        return {e, torso, headCollider};
    }
};

TEST_F(Hits, ADummyShotDiesWithTheArrowStuckInThePartItMet)
{
    struct Case {
        bool Head;
        size_t Headshots;
    };
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.Head ? "head" : "torso");
        Body dummy = Character<TargetDummy>();
        // The arrow stands at (-2, 1, 0) while the hit point is (0, 1.7, 0). The two differ so
        // that the check of kill.Source shows it is the projectile's position and not the point of
        // impact.
        ecs::Entity arrow = Projectile({-2, 1, 0});
        engine::Collider* part = c.Head ? dummy.Head : dummy.Torso;
        Hit(dummy.Entity, arrow, part, {0, 1.7f, 0});
        // Headshots are counted as a difference, since that event is not among the OneFrame types
        // of this group and one from an earlier pass could still be present. The torso pass must
        // add 0 and the head pass 1.
        const size_t before = Count<Systems::Headshot>();
        Step();

        ASSERT_TRUE(World().Has<DoKillDummy>(dummy.Entity));
        const DoKillDummy& kill = World().Get<DoKillDummy>(dummy.Entity);
        // The force is 1 although the hit carried an impulse of 250, so the impulse is not passed
        // on as the kill force.
        EXPECT_EQ(kill.KillForce, 1);
        EXPECT_LT(glm::distance(kill.Source, engine::Vec3(-2, 1, 0)), 1e-5f);
        EXPECT_FALSE(kill.ExplodeRagdoll || kill.ThrowRagdoll || kill.Bleed);
        ASSERT_TRUE(World().Has<BulletStuckTag>(arrow));
        EXPECT_EQ(World().Get<BulletStuckTag>(arrow).Other.Get(), part);
        EXPECT_TRUE(World().Get<BulletStuckTag>(arrow).HasRagdoll);
        // The single limb given to the character must arrive in the stuck tag, which shows that
        // the tag carries the dummy's ragdoll data and not an empty one.
        EXPECT_EQ(World().Get<BulletStuckTag>(arrow).RagdollComponent.Limbs.size(), 1u);
        EXPECT_TRUE(World().Get<Bullet>(arrow).BloodParticles->IsPlaying());
        ASSERT_EQ(Count<Systems::Headshot>() - before, c.Headshots);
        if (c.Headshots) {
            // The headshot is reported at the hit point, unlike the kill, whose source is the
            // arrow.
            EXPECT_EQ(World().Get<Systems::Headshot>(World().Filter<Systems::Headshot>().End().Last()).position,
                      engine::Vec3(0, 1.7f, 0));
        }
    }
}

TEST_F(Hits, AGoneArrowOrADeadDummyChangesNothing)
{
    Body dummy = Character<TargetDummy>();
    ecs::Entity arrow = Projectile();
    // The arrow is deleted before the hit is written, so the system meets a BulletHit whose
    // projectile is no longer alive.
    World().DelEntity(arrow);
    Hit(dummy.Entity, arrow, dummy.Head);
    Body dead = Character<TargetDummy>();
    // The second dummy has a live arrow and differs from a normal target only by this tag. Both
    // hits are on the head, so a count of 0 headshots shows that each was dropped as a whole and
    // not just its kill.
    World().Get<DestroyedDummyTag>(dead.Entity);
    ecs::Entity second = Projectile();
    Hit(dead.Entity, second, dead.Head);
    Step();
    EXPECT_FALSE(World().Has<DoKillDummy>(dummy.Entity));
    EXPECT_FALSE(World().Has<DoKillDummy>(dead.Entity));
    EXPECT_FALSE(World().Has<BulletStuckTag>(second));
    EXPECT_EQ(Count<Systems::Headshot>(), 0u);
}

TEST_F(Hits, APrincessShotDiesLimpWithoutAHeadshot)
{
    Body princess = Character<Princess>();
    ecs::Entity arrow = Projectile();
    // The head is chosen on purpose: the same hit on a dummy raises a Headshot, on a princess it
    // must not.
    Hit(princess.Entity, arrow, princess.Head);
    Body escaped = Character<Princess>();
    World().Get<Escaped>(escaped.Entity);
    // This hit is valid in every other respect, with a live arrow and a real collider, so only the
    // Escaped tag can be what spares her.
    Hit(escaped.Entity, Projectile(), escaped.Head);
    Step();
    EXPECT_TRUE(World().Has<Dead>(princess.Entity));
    EXPECT_EQ(World().Get<BulletStuckTag>(arrow).Other.Get(), princess.Head);
    EXPECT_FALSE(World().Get<RagdollComponent>(princess.Entity).HitTrigger->Enabled()); // ragdoll on
    EXPECT_EQ(Count<Systems::Headshot>(), 0u);
    EXPECT_FALSE(World().Has<Dead>(escaped.Entity)); // out of the door, out of reach
}

TEST_F(Hits, ACoinShotIsCollectedOnce)
{
    ecs::Entity coin = SpawnLevel(R"({"name": "L", "children": [
        {"prefab": "prefabs/level/coin.json", "position": [3, 2, 0]}]})").at(0);
    // The second level has another name so that the two coins have separate paths, L/Coin and
    // M/Coin. It serves as the control: its coin must stay uncollected and keep spinning.
    ecs::Entity untouched = SpawnLevel(R"({"name": "M", "children": [
        {"prefab": "prefabs/level/coin.json", "position": [5, 2, 0]}]})").at(0);
    // The spin has to be running before the shot, or the later check that it stopped would prove
    // nothing.
    Step(2);
    engine::Transform& spin = Object("L/Coin/Spin").GetTransform();
    auto& tweens = Engine.Service<engine::Tweens>();
    ASSERT_TRUE(tweens.IsTweening(spin));
    ecs::Entity gone = Projectile();
    World().DelEntity(gone);
    Hit(untouched, gone, nullptr);
    Hit(coin, Projectile(), Object("L/Coin").GetBehaviour<engine::Collider>());
    Step();

    EXPECT_TRUE(World().Has<CoinsUIAmmountSignal>(coin));
    EXPECT_FALSE(World().Has<CoinsUIAmmountSignal>(untouched));
    // Two coins were hit but only one arrow was alive, so exactly one UI update is expected.
    EXPECT_EQ(Count<UICoreECS::UIUpdate>(), 1u);
    EXPECT_FALSE(tweens.IsTweening(spin));
    EXPECT_TRUE(tweens.IsTweening(Object("M/Coin/Spin").GetTransform()));
    engine::SceneObject* pickUp = Scene().Find("CoinPickUp");
    ASSERT_TRUE(pickUp);
    EXPECT_LT(glm::distance(pickUp->GetTransform().Position(), spin.Position()), 1e-4f);
    // Already marked: a second hit finds nothing to do.
    Hit(coin, Projectile(), nullptr);
    Step();
    // The update from the first hit is still counted here. Collecting the coin again would raise
    // the count to 2.
    EXPECT_EQ(Count<UICoreECS::UIUpdate>(), 1u);
}

TEST_F(Hits, ALooseObjectWakesAndIsPushedEvenByAGoneArrow)
{
    ecs::Entity crate = SpawnLevel(R"({"name": "L", "children": [
        {"prefab": "prefabs/level/crate.json", "position": [0, 3, 0]}]})").at(0);
    // The crate hangs in the air at y = 3 for half a second and must still be kinematic
    // afterwards. This rules out that it wakes by itself before the hit.
    StepSeconds(0.5);
    engine::Rigidbody& body = Behaviour<engine::Rigidbody>("L/Crate");
    ASSERT_TRUE(body.IsKinematic);
    ecs::Entity arrow = Projectile();
    // Here a dead projectile does not cancel the hit, unlike for dummies and coins. With the arrow
    // gone, the push can only come from the values stored in BulletHit: direction +x and impulse
    // 250.
    World().DelEntity(arrow);
    Hit(crate, arrow, nullptr, {-0.5f, 3, 0});
    Step();
    EXPECT_FALSE(body.IsKinematic);
    StepSeconds(0.3);
    EXPECT_GT(body.Velocity().x, 1.0f);
    EXPECT_LT(body.Position().y, 3.0f); // falling now
}

TEST_F(Hits, CrushingKillsEveryCrushedDummyButNeverTheArcher)
{
    // Builds an object that may crush. Layer and CanKillByCollide are set independently, so that
    // each condition can be tested with the other one met.
    auto object = [&](const char* name, int layer, bool kills) {
        engine::SceneObject& o = Create(name);
        o.SetLayer(layer);
        auto* collider = &o.AddBehaviour<engine::BoxCollider>();
        ecs::Entity e = World().NewEntity();
        World().Get<EngineView>(e).GameObject = &o;
        if (kills)
            World().Get<CanKillByCollide>(e);
        return std::pair{e, collider};
    };
    // The contact is recorded on the dummy, naming the other side both by entity and by collider.
    // The entity leads to CanKillByCollide, the collider to the object that was touched.
    auto touch = [&](ecs::Entity dummy, std::pair<ecs::Entity, engine::Collider*> by) {
        Collidied& c = World().Get<Collidied>(dummy);
        c.Other = by.first;
        c.Collision.Collider = by.second;
    };
    // Only this one meets both conditions. FloorCrate can kill but is on layer 0, and Ball is on
    // layer 13 but cannot kill.
    auto crate = object("Crate", 13, true);
    auto floorCrate = object("FloorCrate", 0, true);
    auto ball = object("Ball", 13, false);
    // Moved away from the origin so that a kill source of (1, 2, 0) can only have come from the
    // crate.
    crate.second->GetTransform().SetPosition({1, 2, 0});

    // A crushing object on layer 0 is passed over; the next dummy is still examined.
    ecs::Entity a = Character<TargetDummy>().Entity, b = Character<TargetDummy>().Entity;
    // Dummy a is created and touched first, so leaving the loop at the first unsuitable contact
    // would also spare b.
    touch(a, floorCrate);
    touch(b, crate);
    Step();
    EXPECT_FALSE(World().Has<DoKillDummy>(a));
    ASSERT_TRUE(World().Has<DoKillDummy>(b));
    const DoKillDummy& kill = World().Get<DoKillDummy>(b);
    EXPECT_TRUE(kill.ThrowRagdoll && kill.Bleed && !kill.ExplodeRagdoll);
    EXPECT_EQ(kill.KillForce, 1);
    EXPECT_EQ(kill.Source, engine::Vec3(1, 2, 0));

    // Something harmless touching one dummy spares that one only: the crushed dummy after it
    // dies in the same frame. The archer is a target too, but only for the gunners' shots.
    World().Get<DestroyedDummyTag>(b);
    ecs::Entity c = Character<TargetDummy>().Entity, d = Character<TargetDummy>().Entity;
    ecs::Entity archer = Character<TargetDummy>().Entity;
    // The archer carries TargetDummy as well, so the Player tag alone must keep the crushing from
    // killing him.
    World().Get<Player>(archer);
    touch(c, ball);
    touch(d, crate);
    touch(archer, crate);
    Step();
    EXPECT_FALSE(World().Has<DoKillDummy>(c));
    EXPECT_TRUE(World().Has<DoKillDummy>(d));
    EXPECT_FALSE(World().Has<DoKillDummy>(archer));
}

// The projectile's own fate at a hit.
TEST_F(Hits, ProjectilesAreSwallowedLeftToTheHitSystemsOrBounce)
{
    // These entities have no view or collider. The projectile's fate is decided by the component
    // found on the entity it met.
    ecs::Entity button = World().NewEntity();
    World().Get<ConsumeBullet>(button);
    ecs::Entity dummy = World().NewEntity();
    World().Get<TargetDummy>(dummy);
    ecs::Entity crate = World().NewEntity();
    World().Get<AbleToRicocheted>(crate);

    struct Case {
        const char* Name;
        ecs::Entity Other;
        int Ricochets;
        bool Destroyed, Bounced;
    };
    // The button and the dummy are given 2 ricochets, so a bounce would be possible and their tags
    // must take precedence over it. A null entity stands for a plain wall, where the remaining
    // count decides: 0 destroys the arrow, 2 bounces it and leaves 1.
    const Case cases[] = {
        {"button swallows", button, 2, true, false},
        {"dummy keeps it", dummy, 2, false, false},
        {"wall, no ricochet left", ecs::Entity::Null(), 0, true, false},
        {"wall bounces", ecs::Entity::Null(), 2, false, true},
        {"loose object bounces", crate, 1, false, true},
    };
    const engine::Vec3 down = glm::normalize(engine::Vec3(1, -1, 0));
    // A bullet hole shows up as a new entity with both a level tag and a view. The cases share one
    // world, so each compares with the count taken just before its own Step.
    auto Holes = [&] { return Count<Modules::LevelSpawner::LevelEntityTag, EngineView>(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ecs::Entity arrow = Projectile({0, 3, 0});
        engine::SceneObject* view = World().Get<EngineView>(arrow).GameObject.Get();
        // Unlike the raw pointer, the Ref tests false once the object is destroyed, so it can be
        // checked after the Step.
        const engine::Ref<engine::SceneObject> viewRef = view;
        Bullet& bullet = World().Get<Bullet>(arrow);
        bullet.Direction = down;
        bullet.RemainingRichochetes = c.Ricochets;
        BulletCollided& hit = World().Get<BulletCollided>(arrow);
        hit.HitPoint = {2, 0.5f, 0};
        hit.HitNormal = {0, 1, 0};
        hit.Other = c.Other;
        const size_t holes = Holes();
        Step();

        EXPECT_EQ(!World().IsAlive(arrow), c.Destroyed);
        if (c.Destroyed) {
            EXPECT_FALSE(viewRef) << "its view goes with it";
            // Nothing more can be read here, as the Bullet went with its entity.
            continue;
        }
        const Bullet& after = World().Get<Bullet>(arrow);
        EXPECT_EQ(after.RemainingRichochetes, c.Ricochets - (c.Bounced ? 1 : 0));
        EXPECT_EQ(Holes() - holes, c.Bounced ? 1u : 0u);
        if (!c.Bounced) {
            EXPECT_EQ(after.Direction, down);
            continue;
        }
        // Reflection is d - 2(d·n)n. With d = (1, -1, 0)/√2 and n = (0, 1, 0) only the sign of y
        // turns, which gives (1, 1, 0)/√2.
        EXPECT_LT(glm::distance(after.Direction, glm::normalize(engine::Vec3(1, 1, 0))), 1e-5f);
        EXPECT_TRUE(after.RichocheteParticles->IsPlaying());
        EXPECT_LT(glm::distance(view->GetTransform().Position(), engine::Vec3(2, 0.5f, 0)), 1e-5f);
        // The view's forward is checked apart from Direction: it lies along the surface at (1, 0,
        // 0) while the flight direction climbs at 45 degrees.
        EXPECT_LT(glm::distance(view->GetTransform().Forward(), engine::Vec3(1, 0, 0)), 1e-5f);
        // Dropping the Bullet keeps an arrow that has already bounced out of the remaining cases.
        World().Del<Bullet>(arrow);
    }
    // Two cases bounce and leave a hole each, at the same point and with the same normal, so it
    // does not matter which one Find returns. Its forward is the normal reversed, pointing into
    // the surface.
    engine::SceneObject* hole = Scene().Find("BulletHole");
    ASSERT_TRUE(hole);
    EXPECT_LT(glm::distance(hole->GetTransform().Position(), engine::Vec3(2, 0.5f, 0)), 1e-5f);
    EXPECT_LT(glm::distance(hole->GetTransform().Forward(), engine::Vec3(0, -1, 0)), 1e-5f);
}

} // namespace
