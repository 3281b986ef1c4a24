// The entity templates: what each kind of level object and character becomes when the level
// spawner spawns its view.

#include "game/characters/CharacterFixture.h"

#include "bridges/CollisionListener.h"
#include "bridges/PhysicsComponents.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/animation/PathAnimation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/LevelObjectTemplate.h"
#include "game/characters/RagdollComponent.h"
#include "game/characters/RopePartContainer.h"
#include "game/characters/TargetDummyTemplate.h"
#include "root/components/CharacterComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"

#include <glm/geometric.hpp>

namespace {

using namespace Modules::Velmora;
using Animations::IdleAminationSwitcher;
using Animations::UCharacterAnimator;

// Spawns levels written as inline JSON and checks which components each spawned entity carries and
// how the engine objects behind it are left. SpawnLevel returns the entities in the order of the
// JSON children, so the tests pick them by index. Inside the JSON, references are paths from below
// the level root ("Player/Root"), while the lookups made afterwards start with the root's own name
// ("Level/Player/Root"). Tests that spawn a level call Start first; the waypoint test instantiates
// a blueprint directly and needs no level. The last two tests step time forward, because what they
// check is movement rather than a record.
class TemplateTest : public charactertest::CharacterTest {
protected:
    // A dummy whose view root carries the animator; `fields` are more template fields.
    static std::string DummyObject(const std::string& name, const std::string& fields = "")
    {
        return R"({"name": ")" + name + R"(", "behaviours": [{"type": "Animator"},
            {"type": "TargetDummyTemplate", "_animator": ")" + name + "\"" + (fields.empty() ? "" : ", " + fields) +
               "}]}";
    }
};

// Seven dummies are one more than the six idle values, so the index has to wrap at least once
// whatever value it starts from.
TEST_F(TemplateTest, EveryDummySpawnStepsTheSharedIdleIndex)
{
    // The shared index is static and outlives a single test, so its value is read just before the
    // spawn and the expectations are built on it instead of on zero.
    Start();
    const int before = TargetDummyTemplate::AnimationIndex;
    std::string children;
    for (int i = 0; i < 7; ++i)
        children += (i ? "," : "") + DummyObject("D" + std::to_string(i));
    // The loop above puts a comma before every object but the first, which keeps the children
    // array valid JSON.
    auto dummies = SpawnLevel(R"({"name": "Level", "children": [)" + children + "]}");
    ASSERT_EQ(dummies.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        engine::Animator& animator = Behaviour<engine::Animator>("Level/D" + std::to_string(i));
        // With a starting index of 4 the dummies expect 5, 0, 1, 2, 3, 4, 5. The index is stepped
        // before it is used, hence the + 1: the first dummy does not get the old value.
        EXPECT_EQ(animator.GetInteger("RandomInt"), (before + i + 1) % 6) << i;
        // The floats are random, so only their ranges can be checked, both ends included.
        EXPECT_GE(animator.GetFloat("RandomFloat"), 0.0f);
        EXPECT_LE(animator.GetFloat("RandomFloat"), 1.0f);
        EXPECT_GE(animator.GetFloat("RandomSpeed"), 0.8f);
        EXPECT_LE(animator.GetFloat("RandomSpeed"), 1.2f);
        EXPECT_GE(animator.GetFloat("RandomSpeed2"), 1.5f);
        EXPECT_LE(animator.GetFloat("RandomSpeed2"), 3.0f);
    }
}

// Five dummies that differ only in template fields, so any difference between their components
// comes from those fields.
TEST_F(TemplateTest, DummyKindsGetTheirRecords)
{
    Start();
    // The gunner names itself as its BulletSpawnPoint, which saves a child object and still gives
    // the shoot point a known transform to compare with.
    auto d = SpawnLevel(R"({"name": "Level", "children": [)" + DummyObject("Standing") + "," +
                        DummyObject("Walker", R"("_walking": true)") + "," +
                        DummyObject("Hostage", R"("_isHostage": true)") + "," +
                        DummyObject("Gunner", R"("_isGunner": true, "_doRotate": true, "BulletSpawnPoint": "Gunner",
                            "_viewRadius": 6, "_viewAngle": 40, "_rotationAngle": 180, "_rotationSpeed": 0.5,
                            "_rotationPause": 2)") +
                        "," + DummyObject("Watcher", R"("_isGunner": true, "_viewRadius": 3)") + "]}");
    // Stops the test here on a wrong count, since the checks below index up to d[4].
    ASSERT_EQ(d.size(), 5u);
    for (ecs::Entity e : d) {
        EXPECT_TRUE(e.Has<TargetDummy>());
        EXPECT_TRUE(e.Get<UCharacterAnimator>().Animator);
        // A dummy fills in only the animator and leaves the object reference null; the player
        // template sets both.
        EXPECT_FALSE(e.Get<UCharacterAnimator>().AnimatorGameObject);
        EXPECT_TRUE(e.Has<RagdollComponent>());
    }

    // The delay is drawn at random for a plain standing dummy, so it is checked against its
    // bounds.
    const float delay = d[0].Get<IdleAminationSwitcher>().Delay;
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 3.0f);
    EXPECT_FALSE(d[0].Has<HostageDummy>());

    // A walker gets the start tag in place of the idle switcher. A change that gave it both would
    // fail on the next line.
    EXPECT_TRUE(d[1].Has<Animations::WalkingStartTag>());
    EXPECT_FALSE(d[1].Has<IdleAminationSwitcher>());

    EXPECT_TRUE(d[2].Has<HostageDummy>());
    // Being a hostage is recorded twice, as a component for the game and as a bool on the
    // animator. It does not take the idle switching away.
    EXPECT_TRUE(Behaviour<engine::Animator>("Level/Hostage").GetBool("isHostage"));
    EXPECT_TRUE(d[2].Has<IdleAminationSwitcher>());

    ASSERT_TRUE(d[3].Has<GunnerDummy>());
    EXPECT_EQ(d[3].Get<GunnerDummy>().ViewRadius, 6);
    EXPECT_EQ(d[3].Get<GunnerDummy>().ViewAngle, 40);
    // Compares addresses: the shoot point must be the very transform in the scene, not an equal
    // one.
    EXPECT_EQ(d[3].Get<Shooting::ShootingTarget>().ShootPoint.Get(), &Object("Level/Gunner").GetTransform());
    const auto& turn = d[3].Get<Animations::RotationTarget>();
    EXPECT_EQ(turn.RotationAngle, 180);
    EXPECT_EQ(turn.RotationSpeed, 0.5f);
    EXPECT_EQ(turn.RotationPause, 2);
    // PauseValue has no field in the JSON; it starts at zero while RotationPause holds the
    // authored 2.
    EXPECT_EQ(turn.PauseValue, 0);
    // Turning is what removes the idle switcher here, not being a gunner: the Watcher below is a
    // gunner as well and keeps it.
    EXPECT_FALSE(d[3].Has<IdleAminationSwitcher>());
    // The animator parameter is a float set to 1, unlike the hostage's bool.
    EXPECT_EQ(Behaviour<engine::Animator>("Level/Gunner").GetFloat("Gunner"), 1);

    // A gunner that does not turn stands and fidgets like any other dummy.
    EXPECT_FALSE(d[4].Has<Animations::RotationTarget>());
    EXPECT_TRUE(d[4].Has<IdleAminationSwitcher>());
}

// Two body parts and an authored hit trigger; the ragdoll colliders start out as authored
// (enabled, solid) so the template's own set-up shows.
std::string RagdollDummy(bool useRagdollColliders, bool triggerEnabled)
{
    // The template's HitTrigger names the capsule on the dummy itself, while the Ragdoll block
    // names the body. The two differ on purpose, so a test can tell which one ended up in the
    // component. Both flags are spliced in as bare JSON literals, without quotes.
    return std::string(R"({"name": "Level", "children": [{"name": "Dummy", "behaviours": [
        {"type": "Animator"},
        {"type": "CapsuleCollider", "enabled": )") +
           (triggerEnabled ? "true" : "false") + R"(},
        {"type": "TargetDummyTemplate", "_animator": "Dummy", "HitTrigger": "Dummy:CapsuleCollider",
         "useRagdollColliders": )" +
           (useRagdollColliders ? "true" : "false") + R"(,
         "Ragdoll": {"Colliders": ["Dummy/Body", "Dummy/Body/Head"], "Rigidbodies": ["Dummy/Body", "Dummy/Body/Head"],
                     "Animator": "Dummy", "Center": "Dummy/Body", "HitTrigger": "Dummy/Body"}}],
      "children": [{"name": "Body", "behaviours": [{"type": "Rigidbody"}, {"type": "BoxCollider"}],
                    "children": [{"name": "Head", "position": [0, 1, 0],
                                  "behaviours": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]}]}]}]})";
}

// Each later case changes one flag from the first, so a failure points to the flag that caused it.
TEST_F(TemplateTest, DummyRagdollStartsOffWithItsCollidersAsTheTemplateSays)
{
    struct Case {
        bool UseRagdollColliders;
        bool TriggerEnabled;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "ragdoll colliders " << c.UseRagdollColliders << ", trigger "
                                        << c.TriggerEnabled);
        // Only the first case has both flags true, so this runs Start once and the later cases
        // spawn into the same running game. Reordering the cases would put a spawn before Start.
        if (c.UseRagdollColliders && c.TriggerEnabled)
            Start();
        // at(0) throws if nothing was spawned, which ends the test instead of reading past the
        // end. The checks below go through the ragdoll's own references and not through paths, as
        // every case spawns a root with the same name.
        ecs::Entity dummy = SpawnLevel(RagdollDummy(c.UseRagdollColliders, c.TriggerEnabled)).at(0);
        const RagdollComponent& ragdoll = dummy.Get<RagdollComponent>();
        EXPECT_EQ(ragdoll.DefaultColliderEnable, c.UseRagdollColliders);
        ASSERT_EQ(ragdoll.Colliders.size(), 2u);
        for (const ColliderRef& collider : ragdoll.Colliders) {
            // The colliders are authored enabled, so with the flag false this shows that the
            // template switched them off.
            EXPECT_EQ(collider->Enabled(), c.UseRagdollColliders);
            // Made triggers only when they stay enabled for hits; otherwise left as authored.
            EXPECT_EQ(collider->IsTrigger, c.UseRagdollColliders);
        }
        // The bodies are kinematic in all three cases: physics must not move the limbs while the
        // animator, still enabled, poses them.
        for (const RigidbodyRef& body : ragdoll.Rigidbodies)
            EXPECT_TRUE(body->IsKinematic);
        EXPECT_TRUE(ragdoll.Animator->Enabled());
        // The template's own hit trigger, left as authored, not the one in its Ragdoll field.
        ASSERT_TRUE(ragdoll.HitTrigger);
        EXPECT_EQ(ragdoll.HitTrigger->GetSceneObject().Name(), "Dummy");
        EXPECT_EQ(ragdoll.HitTrigger->Enabled(), c.TriggerEnabled);
        // Center does come from the Ragdoll block; the hit trigger is the reference that the
        // template replaces.
        EXPECT_EQ(ragdoll.Center->GetSceneObject().Name(), "Body");
    }
}

// Two players: one with the full rig, and one with neither animator nor ragdoll that is also
// inverted, to cover what happens when parts are left out.
TEST_F(TemplateTest, PlayerGetsTheAimingRigAndARagdollThatStaysOff)
{
    Start();
    auto players = SpawnLevel(R"({"name": "Level", "children": [
        {"name": "Player", "behaviours": [{"type": "Animator"},
            {"type": "PlayerTemplate", "_aimingRoot": "Player/Root", "_aimingSpineRoot": "Player/Root/Spine",
             "BulletSpawnPoint": "Player/Root/Spine/Shoot", "BulletTrajectoryRenderer": "Player/Root/Spine/Shoot",
             "Animator": "Player", "Ragdoll": {"Colliders": ["Player/Root/Spine"], "Rigidbodies": ["Player/Root/Spine"],
                                               "Animator": "Player"}}],
         "children": [{"name": "Root", "children": [{"name": "Spine",
             "behaviours": [{"type": "Rigidbody"}, {"type": "BoxCollider"}],
             "children": [{"name": "Shoot", "behaviours": [{"type": "LineRenderer"}]}]}]}]},
        {"name": "Inverted", "rotation": [0, 90, 0], "behaviours": [
            {"type": "PlayerTemplate", "_aimingRoot": "Inverted/Root", "inverted": true}],
         "children": [{"name": "Root"}]}]})");
    // Both players are indexed below, so a wrong count has to end the test.
    ASSERT_EQ(players.size(), 2u);
    ecs::Entity player = players[0];
    EXPECT_TRUE(player.Has<Player>());
    const auto& aiming = player.Get<Shooting::AimingTarget>();
    EXPECT_EQ(aiming.AimingRoot.Get(), &Object("Level/Player/Root").GetTransform());
    EXPECT_EQ(aiming.AimingSpineRoot.Get(), &Object("Level/Player/Root/Spine").GetTransform());
    // The JSON gives no offset, so this is the value a player gets by default.
    EXPECT_EQ(aiming.AimOffset, engine::Vec3(1, 0, 0));
    EXPECT_EQ(player.Get<Shooting::ShootingTarget>().ShootPoint.Get(),
              &Object("Level/Player/Root/Spine/Shoot").GetTransform());
    // The trajectory renderer goes into a physics component of its own and not into the shooting
    // target, although both fields name the same object.
    EXPECT_TRUE(player.Get<Modules::UPhysics::LineRendererComponent>().LineRenderer);
    const auto& animator = player.Get<UCharacterAnimator>();
    EXPECT_EQ(animator.Animator.Get(), &Behaviour<engine::Animator>("Level/Player"));
    // The player also keeps the object that carries the animator, which the dummies leave null.
    EXPECT_EQ(animator.AnimatorGameObject.Get(), &Object("Level/Player"));
    const auto& ragdoll = player.Get<RagdollComponent>();
    EXPECT_TRUE(ragdoll.Rigidbodies.at(0)->IsKinematic);
    // The box collider is authored without an enabled field, and the template turns it off. No
    // flag for using ragdoll colliders is given here.
    EXPECT_FALSE(ragdoll.Colliders.at(0)->Enabled());
    // Neither limbs nor a hit trigger are named in the JSON, and both must stay empty rather than
    // be filled with something found in the scene.
    EXPECT_TRUE(ragdoll.Limbs.empty());
    EXPECT_FALSE(ragdoll.HitTrigger);

    // No animator: one error line, and the player is still a player.
    EXPECT_TRUE(Log.Contains("Null animator"));
    // A missing animator must not cut the spawn short: the player component is there and only the
    // animator reference is null.
    EXPECT_TRUE(players[1].Has<Player>());
    EXPECT_FALSE(players[1].Get<UCharacterAnimator>().Animator);
    // Turned round: the aiming root faced +x with its view, now -x.
    const engine::Vec3 forward = Object("Level/Inverted/Root").GetTransform().Forward();
    // The view is turned 90 degrees about the vertical, which takes forward from +z to +x.
    // Inverting adds a half turn, 270 degrees in all, and forward becomes (-1, 0, 0). The
    // tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(forward.x, -1, 1e-4f);
}

TEST_F(TemplateTest, PrincessStartsTiedWithHerRagdollOffAndHerHitTriggerOn)
{
    Start();
    // The capsule is authored disabled so that finding it enabled later proves that the template
    // did it. The sphere on the model is already a trigger.
    ecs::Entity princess = SpawnLevel(R"({"name": "Level", "children": [{"name": "Princess", "behaviours": [
        {"type": "Animator"}, {"type": "CapsuleCollider", "enabled": false}, {"type": "Rigidbody"},
        {"type": "RigidbodyRef", "_rigidbody": "Princess"},
        {"type": "PrincessTemplate", "Animator": "Princess", "ModelRoot": "Princess/Model",
         "HappyMaterial": "materials/princess_happy.json", "MeshRenderer": "Princess/Model",
         "LoveFx": "Princess/Love", "HitTrigger": "Princess", "useRagdollColliders": true,
         "Ragdoll": {"Colliders": ["Princess/Model"], "Rigidbodies": ["Princess/Model"], "Animator": "Princess",
                     "Center": "Princess/Model"},
         "_components": ["Princess:RigidbodyRef"]}],
      "children": [{"name": "Model", "behaviours": [{"type": "Rigidbody"}, {"type": "SphereCollider", "IsTrigger": true},
                                                     {"type": "MeshRenderer"}]},
                   {"name": "Love", "behaviours": [{"type": "ParticleSystem"}]}]}]})")
                              .at(0);
    ASSERT_TRUE(princess.Has<::Princess>());
    const auto& p = princess.Get<::Princess>();
    // All five references must have been resolved; one that stays null fails the whole line
    // without saying which.
    EXPECT_TRUE(p.Animator && p.ModelRoot && p.HappyMaterial && p.MeshRenderer && p.LoveFx);
    // No field asks for this: a princess starts tied.
    EXPECT_TRUE(princess.Has<Tied>());
    // PrincessTemplate is given no rigidbody field of its own here; the RigidbodyRef listed under
    // _components is what names the body.
    EXPECT_TRUE(princess.Get<Modules::UPhysics::RigidbodyComponent>().Rigidbody);
    const auto& ragdoll = princess.Get<RagdollComponent>();
    EXPECT_TRUE(ragdoll.DefaultColliderEnable);
    // With useRagdollColliders true the collider stays enabled, just as it does for a dummy.
    EXPECT_TRUE(ragdoll.Colliders.at(0)->Enabled());
    EXPECT_TRUE(ragdoll.Rigidbodies.at(0)->IsKinematic);
    // Switched off after the hit trigger was set: the living body's trigger is on.
    EXPECT_TRUE(ragdoll.HitTrigger->Enabled());
}

// One object of each kind in a single level. The indices e[0] to e[7] below follow the order of
// the JSON, so a new object belongs at the end.
TEST_F(TemplateTest, LevelObjectTemplatesFillTheirRecords)
{
    Start();
    // The button refers to the crate, which is its sibling, so references reach across objects and
    // not only down to children. The odd spellings of some keys are the names the templates read
    // and have to match.
    auto e = SpawnLevel(R"({"name": "Level", "children": [
        {"name": "Bomb", "behaviours": [{"type": "BombTemplate"}]},
        {"name": "Crate", "behaviours": [{"type": "Rigidbody"},
                                         {"type": "DynamicObjectTemplate", "Rigidbody": "Crate", "CanKillByCollide": false}]},
        {"name": "Vase", "behaviours": [{"type": "DestructableTemplate", "innerObjectRbody": "Vase/Gem",
                                         "innerObjectCollider": "Vase/Gem", "Collectable": true}],
         "children": [{"name": "Gem", "behaviours": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]}]},
        {"name": "Button", "behaviours": [{"type": "ButtonTemplate", "RigidbodyForEnable": "Crate"}]},
        {"name": "Door", "behaviours": [{"type": "DoorTemplate", "OpenPoint": "Door/Open"}],
         "children": [{"name": "Open"}]},
        {"name": "Coin", "behaviours": [{"type": "CoinTemplate", "_ammount": 25}],
         "children": [{"name": "Face", "rotation": [90, 0, 0]}]},
        {"name": "Wall", "behaviours": [{"type": "BoxCollider"}, {"type": "LevelObjectTemplate"}]},
        {"name": "Rope", "behaviours": [{"type": "LineRenderer"},
            {"type": "RopeTemplate", "LineRenderer": "Rope", "parts": ["Rope/A", "Rope/B"], "RemoveJointOnCut": "Rope/B",
             "PrincessRope": true}],
         "children": [{"name": "A", "behaviours": [{"type": "RopePartContainer"}]},
                      {"name": "B", "behaviours": [{"type": "RopePartContainer"}]}]}]})");
    ASSERT_EQ(e.size(), 8u);

    // The bomb gives no fields, so these three are the template's defaults.
    const Bomb& bomb = e[0].Get<Bomb>();
    EXPECT_EQ(bomb.Radius, 1);
    EXPECT_EQ(bomb.Force, 100);
    EXPECT_FALSE(bomb.ImmuneToCollision);

    EXPECT_TRUE(e[1].Get<DynamicObject>().Rigidbody);
    // The ricochet tag comes without being asked for, while CanKillByCollide is set to false in
    // the JSON and so leaves its tag off.
    EXPECT_TRUE(e[1].Has<AbleToRicocheted>());
    EXPECT_FALSE(e[1].Has<CanKillByCollide>());

    const Destructible& vase = e[2].Get<Destructible>();
    // Consuming bullets is not in the JSON and is on by default; DestructByCollision is not there
    // either and is off.
    EXPECT_TRUE(vase.IsConsumeBullet);
    EXPECT_TRUE(vase.InnerObjectCollider && vase.InnerObjectRbody);
    EXPECT_TRUE(vase.Collectable);
    EXPECT_FALSE(vase.DestructByCollision);
    // The vase says nothing about killing by collision and gets the tag, so here the default is
    // on.
    EXPECT_TRUE(e[2].Has<CanKillByCollide>());

    EXPECT_TRUE(e[3].Get<InteractableButton>().RigidbodyForEnable);
    // An optional reference that is left out stays null and does not stop the button from being
    // made.
    EXPECT_FALSE(e[3].Get<InteractableButton>().Animator);
    EXPECT_TRUE(e[3].Has<ConsumeBullet>());

    EXPECT_EQ(e[4].Get<Door>().OpenPoint.Get(), &Object("Level/Door/Open").GetTransform());

    EXPECT_EQ(e[5].Get<Coin>().CoinsAmmount, 25);

    // The listener was bound in the same spawn: it raises on the wall's entity.
    EXPECT_TRUE(e[6].Has<LevelObject>());
    // The JSON puts no listener on the wall, so finding one shows that the spawn added it.
    auto* listener = Object("Level/Wall").GetBehaviour<Modules::UPhysics::CollisionListener>();
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->Entity, e[6]);

    const Rope& rope = e[7].Get<Rope>();
    // The parts are held through a pointer, so it is checked before it is dereferenced.
    ASSERT_TRUE(rope.RopeParts);
    ASSERT_EQ(rope.RopeParts->size(), 2u);
    // The parts keep the order of the JSON: index 0 is A.
    EXPECT_EQ((*rope.RopeParts)[0].Get(), &Behaviour<RopePartContainer>("Level/Rope/A"));
    // The part whose joint goes on a cut is the same object as the second part, not a copy.
    EXPECT_EQ(rope.RemoveJointOnCut.Get(), &Behaviour<RopePartContainer>("Level/Rope/B"));
    EXPECT_TRUE(rope.LineRenderer);
    EXPECT_FALSE(rope.AlreadyCut);
    EXPECT_TRUE(e[7].Has<PrincessRope>());

    // Every template is gone after its spawn; the views stay.
    Step();
    EXPECT_TRUE(Scene().FindBehaviours<Modules::ViewHub::ViewElement>(true).Empty());
}

// The times are chosen for a turn of two seconds, which is what a speed of 2 gives: 0.5 s is 90
// degrees.
TEST_F(TemplateTest, CoinFaceSpinsAboutTheVerticalForEver)
{
    Start();
    // Tipping the face by 90 degrees about x lays its local up along z, so the axis starts out
    // horizontal.
    SpawnLevel(R"({"name": "Level", "children": [{"name": "Coin", "behaviours": [{"type": "CoinTemplate", "_roatationSpeed": 2}],
                                  "children": [{"name": "Face", "rotation": [90, 0, 0]}]}]})");
    engine::Transform& face = Object("Level/Coin/Face").GetTransform();
    // The disc's axis (its local up) lies in the horizontal plane and turns round.
    auto axis = [&] { return face.Up(); };
    StepSeconds(0.5); // a quarter turn
    // Were the face spun about a wrong axis, its up vector would leave the horizontal plane and y
    // would grow.
    EXPECT_NEAR(std::abs(axis().y), 0, 0.05f);
    const engine::Vec3 quarter = axis();
    EXPECT_NEAR(std::abs(quarter.x), 1, 0.05f); // it faced the camera (z) at the start
    StepSeconds(2.0); // one more whole turn: the same place, so the loop went on
    // At 2.5 s the face has turned 450 degrees, which is 90 again, so the dot product is 1. A face
    // that had stopped after the quarter turn would pass here too; the next check rules that out.
    EXPECT_NEAR(glm::dot(axis(), quarter), 1, 0.05f);
    StepSeconds(1.0); // half a turn on
    // At 3.5 s it has turned 630 degrees, which is 270, opposite to the quarter turn, hence -1.
    EXPECT_NEAR(glm::dot(axis(), quarter), -1, 0.05f);
}

TEST_F(TemplateTest, WaypointDelaysHoldTheWalkerUntilTheShortestEnds)
{
    // One unit per second: two units in two seconds, so x = 1 is reached at 1.0 s. Both delays
    // name waypoint 1, the first in the list, and would end at about 1.5 s and 2.0 s.
    auto blueprint = Blueprint("prefabs/walker.json", R"({"name": "Walker", "behaviours": [
        {"type": "Animator"},
        {"type": "PathAnimation", "Waypoints": [[1, 0, 0], [2, 0, 0]], "Duration": 2},
        {"type": "WaypointDelayManager", "WaypointsDelays": [{"WaypointID": 1, "Delay": 0.5},
                                                            {"WaypointID": 1, "Delay": 1.0}]}]})");
    engine::SceneObject& walker = Scene().Instantiate(*blueprint);
    auto& animator = *walker.GetBehaviour<engine::Animator>();
    // Starts from 1 so that both the drop to 0 and the later 0.5 are visible changes.
    animator.SetFloat("WalkSpeed", 1);
    auto x = [&] { return walker.GetTransform().Position().x; };

    StepSeconds(1.1); // past the first waypoint: both waits have begun
    const float held = x();
    EXPECT_NEAR(held, 1, 0.05f);
    EXPECT_EQ(animator.GetFloat("WalkSpeed"), 0);
    StepSeconds(0.3);
    // At 1.4 s both waits still run. The comparison is exact because a held walker must not move
    // at all.
    EXPECT_EQ(x(), held);
    StepSeconds(0.3); // the short wait is over: walking again, at half speed
    EXPECT_GT(x(), held);
    // At 1.7 s only the 0.5 s wait is over, and that is enough to release the walker: the waits do
    // not add up, nor does the longest one decide.
    EXPECT_EQ(animator.GetFloat("WalkSpeed"), 0.5f);
    StepSeconds(0.5); // the long wait ends too and sets the speed again; the walk goes on
    EXPECT_EQ(animator.GetFloat("WalkSpeed"), 0.5f);
    // Some 0.7 s have passed since walking resumed, about 0.35 units even at half pace. A second
    // halt when the long wait ended would leave it short of 1.3.
    EXPECT_GT(x(), 1.3f);
}

} // namespace
