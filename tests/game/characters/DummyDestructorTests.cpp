// The dummy destructor: kill requests become limp bodies, death effects, kill signals and,
// for a hostage, a lost round.

#include "game/characters/CharacterFixture.h"

#include "ecs/Systems.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/animation/PathAnimation.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/DummyDestructor.h"
#include "game/characters/FieldOfView.h"
#include "game/characters/Limb.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/RagdollComponent.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/RoundOutcomeComponents.h"
#include "root/components/ScreenComponents.h"
#include "root/components/StateFactory.h"

#include <glm/geometric.hpp>

namespace {

using namespace Modules::Velmora;
using namespace Modules::Velmora::EventGroup;

// A body part with a limb that can come off, under a dummy with a walk path.
std::string Dummy(const std::string& name, float x, const std::string& fields = "")
{
    // References inside the JSON start at the dummy's own name, as in "Dummy/Body", while the
    // tests look objects up from the level down, as in "Level/Dummy/Body".
    const std::string p = name + "/Body";
    // The extra fields are spliced straight after the "_animator" value, so a non-empty string
    // must begin with its own comma. The head is listed before the arm, which fixes the limb
    // indices that LimbOff takes. Both limbs start inactive, kinematic and with their colliders
    // off, and they share the one Blood particle system, so tearing either can start it.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "behaviours": [
      {"type": "Animator"},
      {"type": "PathAnimation", "Waypoints": [[0, 0, 3]], "Duration": 10},
      {"type": "TargetDummyTemplate", "_animator": ")" + name + "\"" + fields + R"(,
       "Ragdoll": {"Colliders": [")" + p + R"("], "Rigidbodies": [")" + p + R"("], "Animator": ")" + name + R"(",
                   "Center": ")" + p + R"(", "Limbs": [")" + p + R"(/Head", ")" + p + R"(/Arm"]}}],
     "children": [{"name": "Body", "position": [0, 1, 0], "layer": "Ragdoll",
       "behaviours": [{"type": "Rigidbody"}, {"type": "BoxCollider"}],
       "children": [
         {"name": "Blood", "behaviours": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]},
         {"name": "Head", "active": false, "behaviours": [
           {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false}, {"type": "SphereCollider", "enabled": false},
           {"type": "Limb", "ParentCollider": ")" + p + R"(", "Root": ")" + name + R"(", "rBody": ")" + p + R"(/Head",
            "selfCollider": ")" + p + R"(/Head", "bloodFx": ")" + p + R"(/Blood", "IsHead": true}]},
         {"name": "Arm", "active": false, "behaviours": [
           {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false}, {"type": "SphereCollider", "enabled": false},
           {"type": "Limb", "ParentCollider": ")" + p + R"(", "Root": ")" + name + R"(", "rBody": ")" + p + R"(/Arm",
            "selfCollider": ")" + p + R"(/Arm", "bloodFx": ")" + p + R"(/Blood"}]}]}]})";
}

// SetUp adds only the destructor to the group, so the kill, UI and round requests it raises are
// still there to be counted after a step. Each test spawns its dummies, adds DoKillDummy, enters
// play and steps, in that order.
class DestructorTest : public charactertest::CharacterTest {
protected:
    void SetUp() override
    {
        auto particles = std::make_shared<ParticlesCollection>();
        // Each effect blueprint is a bare object with nothing but its name, which is how Effect
        // later tells which one was spawned.
        for (const char* effect : {"DummyDeath", "HostageDeath", "PlayerDeath"}) {
            auto blueprint = Blueprint(std::string("prefabs/") + effect + ".json",
                                       std::string(R"({"name": ")") + effect + R"("})");
            if (std::string(effect) == "DummyDeath")
                particles->DummyDeath = blueprint;
            else if (std::string(effect) == "HostageDeath")
                particles->HostageDeath = blueprint;
            else
                particles->PlayerDeath = blueprint;
        }
        Start([particles](ecs::World& world, ecs::Systems& group, ecs::Systems&) {
            group.Add(std::make_unique<DummyDestructor>(world, particles, std::make_shared<DummyDestructForceConfig>()));
        });
    }
    // The destructor leaves kill requests alone until this state exists, so a test that forgets
    // the call sees no deaths at all.
    void Play() { StateFactory::CreateState<GameplayState>(World()); }
    ecs::Entity Level(const std::string& dummies)
    {
        // Only the first spawned entity is returned, which suits levels with one dummy. The test
        // with three dummies spawns its own level and collects the entities through a filter.
        return SpawnLevel(R"({"name": "Level", "children": [)" + dummies + "]}").at(0);
    }
    // A null result means that the effect was not spawned, and the tests use it for the effects
    // that must stay away.
    engine::SceneObject* Effect(const char* name) { return Scene().Find(name); }
    // Limb 0 is the head, 1 the arm.
    static bool LimbOff(ecs::Entity dummy, size_t limb) { return dummy.Get<RagdollComponent>().Limbs.at(limb)->tearedOff; }
};

TEST_F(DestructorTest, AnArrowKillOnlyLetsTheBodyGo)
{
    ecs::Entity dummy = Level(Dummy("Dummy", 2));
    // Get adds the component when it is missing, so this call alone files the request, with every
    // flag at its default.
    dummy.Get<DoKillDummy>();
    Play();
    Step();

    EXPECT_TRUE(dummy.Has<DestroyedDummyTag>());
    EXPECT_FALSE(dummy.Has<DoKillDummy>());
    // Death adds a tag and keeps TargetDummy, so a filter on TargetDummy alone still yields dead
    // dummies.
    EXPECT_TRUE(dummy.Has<TargetDummy>());
    const RagdollComponent& ragdoll = dummy.Get<RagdollComponent>();
    // The body goes over to physics and the animator is switched off with it, since an animator
    // left running would compete with physics for the pose.
    EXPECT_FALSE(ragdoll.Rigidbodies[0]->IsKinematic);
    EXPECT_FALSE(ragdoll.Animator->Enabled());
    EXPECT_FALSE(LimbOff(dummy, 0));
    EXPECT_FALSE(LimbOff(dummy, 1));
    // The path lasts 10 seconds and only one frame has run, so a tween that is no longer playing
    // was stopped by the death and did not run out.
    EXPECT_FALSE(Behaviour<engine::PathAnimation>("Level/Dummy").Tween().IsPlaying());
    EXPECT_EQ(Count<Kill>(), 1u);
    EXPECT_EQ(Count<UICoreECS::UIUpdate>(), 1u);

    engine::SceneObject* death = Effect("DummyDeath");
    ASSERT_TRUE(death);
    // The effect is placed from the dummy's root, not from the Body child that sits one unit
    // higher.
    const engine::Vec3 at = Object("Level/Dummy").GetTransform().Position() + DummyDestructor::offset;
    EXPECT_LT(glm::distance(death->GetTransform().Position(), at), 1e-4f);
    EXPECT_FALSE(Effect("HostageDeath"));

    // Gravity alone: nothing pushed it towards the camera.
    Step();
    // Throws act along z and gravity along y, so z stays near zero unless the kill pushed the
    // body.
    EXPECT_NEAR(ragdoll.Rigidbodies[0]->Velocity().z, 0, 1e-3f);
}

TEST_F(DestructorTest, TheKillFlagsDecideWhatTheBodyDoes)
{
    struct Case {
        const char* Name;
        bool Explode, Throw, Bleed;
        // Stored as a positive size. The check at the end negates it, because the push goes
        // towards negative z.
        float BackwardSpeed; // of the body after one physics step
    };
    // Speed gained is acceleration times time, here over one physics step of 0.02 s. An
    // acceleration of 100, for example, would give a speed of 2. An explosion and a throw each add
    // one such push, hence twice the value when both flags are set.
    const float push = DummyDestructor::ThrowAcceleration * 0.02f;
    std::string dummies;
    const Case cases[] = {{"Crushed", false, true, true, push}, {"Blasted", true, false, false, push},
                          {"BlastedAndThrown", true, true, false, 2 * push}};
    float x = 0;
    // Adding 3 to x inside the call puts the dummies at 3, 6 and 9, apart from each other, and the
    // comma goes before every dummy but the first.
    for (const Case& c : cases)
        dummies += (dummies.empty() ? "" : ",") + Dummy(c.Name, x += 3);
    SpawnLevel(R"({"name": "Level", "children": [)" + dummies + "]}");
    std::vector<ecs::Entity> entities;
    // The entities are matched to the cases by index, so this relies on the filter yielding
    // dummies in the order they were spawned.
    for (ecs::Entity e : World().Filter<TargetDummy>().End())
        entities.push_back(e);
    ASSERT_EQ(entities.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        DoKillDummy& kill = entities[i].Get<DoKillDummy>();
        kill.ExplodeRagdoll = cases[i].Explode;
        kill.ThrowRagdoll = cases[i].Throw;
        kill.Bleed = cases[i].Bleed;
    }
    Play();
    Step();

    EXPECT_EQ(Count<Kill>(), 3u);
    // Three deaths in one frame raise three Kill signals but share a single UI update.
    EXPECT_EQ(Count<UICoreECS::UIUpdate>(), 1u);
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LimbOff(entities[i], 0), c.Explode);
        EXPECT_EQ(LimbOff(entities[i], 1), c.Explode);
        // Torn limbs bleed; an intact body bleeds only when asked.
        EXPECT_EQ(Behaviour<engine::ParticleSystem>("Level/" + std::string(c.Name) + "/Body/Blood").IsPlaying(),
                  c.Bleed || c.Explode);
    }
    // This span covers at least two physics steps of 0.02 s, so a push that stayed in force would
    // show about double the expected speed.
    StepSeconds(0.05); // the next physics steps apply the push once
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(entities[i].Get<RagdollComponent>().Rigidbodies[0]->Velocity().z, -cases[i].BackwardSpeed, 0.05f)
            << cases[i].Name;
}

TEST_F(DestructorTest, RequestsWaitForPlayAndKillOnce)
{
    ecs::Entity dummy = Level(Dummy("Dummy", 0));
    dummy.Get<DoKillDummy>();
    // Any state other than play will do here. The request has to survive these three frames
    // unserved, as the same one kills the dummy once play begins.
    StateFactory::CreateState<RoundFailedState>(World());
    Step(3);
    EXPECT_FALSE(dummy.Has<DestroyedDummyTag>());
    EXPECT_EQ(Count<Kill>(), 0u);

    Play();
    Step();
    EXPECT_TRUE(dummy.Has<DestroyedDummyTag>());
    // A later request on a dead dummy is ignored.
    dummy.Get<DoKillDummy>().ExplodeRagdoll = true;
    Step();
    // An explosion would have torn the head off, so an intact head shows that the second request
    // had no effect. The Kill from the first death is still counted, and another would make the
    // count two.
    EXPECT_FALSE(LimbOff(dummy, 0));
    EXPECT_EQ(Count<Kill>(), 1u);
}

TEST_F(DestructorTest, ADeadHostageLosesTheRound)
{
    ecs::Entity hostage = Level(Dummy("Hostage", 1, R"(, "_isHostage": true)"));
    hostage.Get<DoKillDummy>();
    Play();
    Step();
    EXPECT_TRUE(hostage.Has<DestroyedDummyTag>());
    // The round tracker fails the round from this request in the same frame.
    ASSERT_EQ(Count<FailRoundNow>(), 1u);
    // First is used only after the count has been asserted to be one, so there is an entity to
    // read.
    EXPECT_EQ(World().Filter<FailRoundNow>().End().First().Get<FailRoundNow>().Reason, LossReason::HostageHit);
    EXPECT_TRUE(Effect("HostageDeath"));
    EXPECT_FALSE(Effect("DummyDeath"));
    // A hostage's death raises the ordinary Kill signal as well as the request to fail the round.
    EXPECT_EQ(Count<Kill>(), 1u);
}

TEST_F(DestructorTest, ADeadGunnerStopsWatching)
{
    ecs::Entity gunner = Level(Dummy("Gunner", 1, R"(, "_isGunner": true, "_viewRadius": 5)"));
    auto* tweens = Engine.TryService<engine::Tweens>();
    engine::Transform& view = Object("Level/Gunner").GetTransform();
    // The turn lasts 5 seconds and the kill comes within the first frame, so the tween can only be
    // gone because the destructor stopped it.
    tweens->Rotate(view, {0, 90, 0}, 5);
    // The cone is a child of the gunner, and the FieldOfView behaviour is what marks it as the
    // object to hide.
    engine::SceneObject& cone = Create("Cone", &view.GetSceneObject());
    cone.AddBehaviour<FieldOfView>();
    gunner.Get<DoKillDummy>();
    Play();
    Step();
    EXPECT_FALSE(gunner.Has<GunnerDummy>());
    EXPECT_FALSE(tweens->IsTweening(view));
    EXPECT_FALSE(cone.ActiveSelf()) << "its view cone still shows";
    EXPECT_TRUE(Effect("DummyDeath"));
}

} // namespace
