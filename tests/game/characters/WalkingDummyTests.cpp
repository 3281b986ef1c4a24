// Walking dummies from the real dummy blueprint: they wait behind the tap-to-start screen,
// set off along their path with the round and stop where they are once its outcome is
// decided; gunners stop watching then too.

#include "game/interactions/InteractionFixture.h"

#include "engine/animation/Animator.h"
#include "game/characters/DummyWalkingEndSystem.h"
#include "game/characters/DummyWalkingStartSystem.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/RoundOutcomeComponents.h"
#include "root/components/StateFactory.h"

using namespace Modules::Velmora;
using interactiontest::InteractionTest;

namespace {

// Runs the start and end systems together over three dummies: one that walks, one already dead and
// one gunner. Tests move them on by entering play and then raising RoundDecided.
class WalkingDummy : public InteractionTest {
protected:
    void SetUp() override
    {
        Start([](ecs::World& world, ecs::Systems& group) {
            // The one-frame components are removed after both systems have run, so each system
            // sees a StateEnter or RoundDecided in one frame and not again in the next.
            group.Add(std::make_unique<Animations::DummyWalkingStartSystem>(world))
                .Add(std::make_unique<Animations::DummyWalkingEndSystem>(world))
                .OneFrame<EventGroup::StateEnter>()
                .OneFrame<RoundDecided>();
        });
        // AutoPlay is off on both paths, so any movement comes from the start system and not from
        // the path itself.
        SpawnLevel(R"({"name": "Walk", "children": [
          {"prefab": "prefabs/dummy.json", "name": "Walker", "position": [0, 1, 0],
           "overrides": {":TargetDummyTemplate._walking": true},
           "behaviours": [{"type": "PathAnimation", "Waypoints": [[6, 1, 0]], "Duration": 3, "AutoPlay": false}]},
          {"prefab": "prefabs/dummy.json", "name": "Fallen", "position": [0, 1, 2],
           "overrides": {":TargetDummyTemplate._walking": true},
           "behaviours": [{"type": "PathAnimation", "Waypoints": [[6, 1, 2]], "Duration": 3, "AutoPlay": false}]},
          {"prefab": "prefabs/gunner.json", "name": "Gunner", "position": [-6, 1, 0]}]})");
        Walker = Named("Walker");
        // Fallen is tagged dead before the first frame while its walking flag stays set, so only
        // the tag can keep it in place.
        World().Get<DestroyedDummyTag>(Named("Fallen"));
    }
    float X(const std::string& name) { return Object("Walk/" + name).GetTransform().Position().x; }
    float WalkSpeed() { return Behaviour<engine::Animator>("Walk/Walker").GetFloat("WalkSpeed"); }

    ecs::Entity Walker;
};

TEST_F(WalkingDummy, WaitsForTheRoundThenWalksItsPathAndStopsWhenTheRoundEnds)
{
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X("Walker"), 0) << "no walking behind the tap-to-start screen";
    EXPECT_TRUE(World().Has<Animations::WalkingStartTag>(Walker));

    EventGroup::StateFactory::CreateState<EventGroup::GameplayState>(World());
    StepSeconds(1);
    EXPECT_FALSE(World().Has<Animations::WalkingStartTag>(Walker));
    // Six units in 3 seconds average 2 units per second, so a limit of 1 after one second leaves
    // room for easing.
    EXPECT_GT(X("Walker"), 1.0f);
    EXPECT_FLOAT_EQ(WalkSpeed(), 1);
    EXPECT_FLOAT_EQ(X("Fallen"), 0) << "a dead dummy never sets off";

    // Checks that the gunner is watching beforehand. Otherwise the last assertion could pass
    // without anything having been removed.
    ASSERT_TRUE(World().Has<GunnerDummy>(Named("Gunner")));
    World().Get<RoundDecided>(World().NewEntity()); // the end pause begins
    Step();
    // The position is read after the step that handles RoundDecided, so movement within that frame
    // does not count against the stop.
    const float stoppedAt = X("Walker");
    StepSeconds(1);
    EXPECT_FLOAT_EQ(X("Walker"), stoppedAt);
    EXPECT_FLOAT_EQ(WalkSpeed(), 0);
    EXPECT_FALSE(World().Has<GunnerDummy>(Named("Gunner"))) << "a gunner still watching after the round";
}

} // namespace
