// Gameplay ropes built from the real rope blueprint: a shot cuts the chain in two drawn
// halves, once; and the decorative verlet rope.

#include "game/interactions/InteractionFixture.h"

#include "engine/graphics/LineRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RopePartContainer.h"
#include "game/interactions/RopeCutSystem.h"
#include "game/interactions/RopeHitProcessing.h"
#include "game/interactions/RopeRenderer.h"
#include "game/interactions/RopeRendererSystem.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelObjectComponents.h"

#include <glm/geometric.hpp>

using namespace Modules::Velmora;
using interactiontest::InteractionTest;

namespace {

// The rope blueprint hanging from (0, 5) with a crate tied to its last link.
std::string HangingCrate(const std::string& level)
{
    // The level's name is a parameter so that several of these can exist side by side and be
    // addressed by path. Link7's joint holds the crate, and the stray box five units away is a
    // collider that belongs to no rope.
    return R"({
  "name": ")" + level + R"(",
  "children": [
    {"prefab": "prefabs/rope.json", "name": "Rope", "position": [0, 5, 0],
     "overrides": {":RopeTemplate.PrincessRope": true,
                   "Link7:CharacterJoint.enabled": true,
                   "Link7:CharacterJoint.ConnectedBody": "Weight"}},
    {"name": "Weight", "position": [0, 2.75, 0],
     "behaviours": [{"type": "Rigidbody", "Mass": 1, "Constraints": "FreezePositionZ"},
                    {"type": "BoxCollider", "Size": [0.5, 0.5, 0.5]}]},
    {"name": "Stray", "position": [5, 5, 0], "behaviours": [{"type": "BoxCollider"}]}
  ]
})";
}

// The line is drawn before the cut system runs, so a cut shows in the drawn points one frame
// later. BulletHit and RopeCutTag are cleared at the end of the group, so each request lasts for a
// single frame.
class Ropes : public InteractionTest {
protected:
    void SetUp() override
    {
        Start([](ecs::World& world, ecs::Systems& group) {
            group.Add(std::make_unique<RopeHitProcessing>(world))
                .Add(std::make_unique<RopeRendererSystem>(world))
                .Add(std::make_unique<RopeCutSystem>(world))
                .OneFrame<BulletHit>()
                .OneFrame<RopeCutTag>();
        });
        // Relies on the rope being the first entity that the level yields; at(0) throws if there
        // is none.
        RopeEntity = SpawnLevel(HangingCrate("Level")).at(0);
        ASSERT_EQ(Links().size(), 8u);
        // One frame up front, so that the line already has its points when a test begins.
        Step();
    }

    // Gives the live list and not a copy, so after a cut the same call shows the shortened chain.
    // The rope must have its parts set.
    const std::vector<RopePartRef>& Links(ecs::Entity rope) { return *World().Get<Rope>(rope).RopeParts; }
    const std::vector<RopePartRef>& Links() { return Links(RopeEntity); }
    // Looks only inside the level called "Level"; the levels of the case table need their own
    // paths.
    engine::Collider* LinkCollider(int i)
    {
        return Behaviour<RopePartContainer>("Level/Rope/Link" + std::to_string(i)).Collider.Get();
    }
    // A shot at `collider` flying along +x; the projectile itself is already gone.
    void Shoot(ecs::Entity rope, engine::Collider* collider)
    {
        // Get attaches the hit if the rope has none, and the step that follows carries it through
        // to the cut.
        BulletHit& hit = World().Get<BulletHit>(rope);
        hit.OtherCollider = collider;
        hit.HitDirection = {1, 0, 0};
        Step();
    }
    // Returns the first rope other than RopeEntity, so the answer is clear only while there are at
    // most two ropes. It is null when nothing has been cut.
    ecs::Entity Detached()
    {
        for (ecs::Entity e : World().Filter<Rope>().End())
            if (e != RopeEntity)
                return e;
        return ecs::Entity::Null();
    }
    // A lost link is shown as "?", so a failed comparison prints the gap instead of following a
    // null reference.
    std::vector<std::string> Names(const std::vector<RopePartRef>& links)
    {
        std::vector<std::string> names;
        for (auto& link : links)
            names.push_back(link ? link->GetSceneObject().Name() : "?");
        return names;
    }

    ecs::Entity RopeEntity;
};

TEST_F(Ropes, IsDrawnThroughItsLinks)
{
    const engine::LineRenderer& line = Behaviour<engine::LineRenderer>("Level/Rope");
    ASSERT_EQ(line.PositionCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_LT(glm::distance(line.GetPosition(i), Object("Level/Rope/Link" + std::to_string(i)).GetTransform().Position()),
                  1e-4f);
}

TEST_F(Ropes, CutSplitsTheChainAtTheHitLink)
{
    // Checked before the shot, so that its absence afterwards proves that the cut removed it.
    engine::Joint* cutJoint = Behaviour<RopePartContainer>("Level/Rope/Link4").Joint.Get();
    ASSERT_TRUE(cutJoint);
    Shoot(RopeEntity, LinkCollider(4));

    // The link that was hit stays with the anchored half: a hit on link 4 keeps links 0 to 4 and
    // leaves 5 to 7 to the new rope.
    EXPECT_EQ(Names(Links()), (std::vector<std::string>{"Link0", "Link1", "Link2", "Link3", "Link4"}));
    ecs::Entity detached = Detached();
    ASSERT_TRUE(detached.IsAlive());
    EXPECT_EQ(Names(Links(detached)), (std::vector<std::string>{"Link5", "Link6", "Link7"}));
    EXPECT_TRUE(World().Get<Rope>(RopeEntity).AlreadyCut);
    EXPECT_TRUE(World().Get<Rope>(detached).AlreadyCut);
    EXPECT_FALSE(World().Has<PrincessRope>(RopeEntity));
    EXPECT_TRUE(World().Has<Modules::LevelSpawner::LevelEntityTag>(detached)); // goes with the level
    // A link's joint holds what hangs below it, so cutting under link 4 removes the joint of link
    // 4 while the one on link 3 goes on carrying it.
    EXPECT_FALSE(Behaviour<RopePartContainer>("Level/Rope/Link4").Joint);
    EXPECT_TRUE(Behaviour<RopePartContainer>("Level/Rope/Link3").Joint);
    // Both halves change layer, the kept links as well as the fallen ones.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Object("Level/Rope/Link" + std::to_string(i)).Layer(), RopeCutSystem::CutRopeLayer) << i;

    // From the next frame each half has its own line.
    Step();
    // The kept half goes on using the rope's own line with 5 points, and the detached one draws
    // its 3 on the Reserve child.
    EXPECT_EQ(Behaviour<engine::LineRenderer>("Level/Rope").PositionCount(), 5);
    EXPECT_EQ(Behaviour<engine::LineRenderer>("Level/Rope/Reserve").PositionCount(), 3);
}

TEST_F(Ropes, WhereTheShotMetDecidesTheCut)
{
    struct Case {
        const char* Hit;
        size_t Kept, Detached;
    };
    // A collider that is no link cuts after link 1; the last link leaves nothing detached.
    int n = 0;
    // A hit on the anchor, link 0, is moved down to link 1, so at least two links always stay. A
    // hit on link 7 keeps all eight and still makes a second rope, with an empty list.
    for (Case c : {Case{"Stray", 2, 6}, Case{"Rope/Link7", 8, 0}, Case{"Rope/Link0", 2, 6}}) {
        SCOPED_TRACE(c.Hit);
        // Ropes of earlier cases stay in the world, so each case needs a level name of its own for
        // its paths to be unambiguous.
        const std::string level = "Case" + std::to_string(++n);
        RopeEntity = SpawnLevel(HangingCrate(level)).at(0);
        // Counted after the spawn, so the only growth left to see is the one rope that the cut
        // adds.
        const size_t ropes = Count<Rope>();
        Shoot(RopeEntity, Object(level + "/" + c.Hit).GetBehaviour<engine::Collider>());
        EXPECT_EQ(Links().size(), c.Kept);
        ASSERT_EQ(Count<Rope>(), ropes + 1);
        // Detached() would find a rope of an earlier case here, so this takes the last one in the
        // filter, relying on the newest rope coming last.
        EXPECT_EQ(Links(World().Filter<Rope>().End().Last()).size(), c.Detached);
    }
}

TEST_F(Ropes, ABlastCutsSomewhereBetweenAnchorAndLastLink)
{
    // The tag carries a direction but no collider, so the cut system has to choose the link
    // itself.
    World().Get<RopeCutTag>(RopeEntity).HitDirection = {0, 1, 0};
    Step();
    const size_t kept = Links().size();
    // The place may differ from run to run, so only its range is checked: two to seven links stay,
    // which leaves one to six detached.
    EXPECT_GE(kept, 2u);
    EXPECT_LE(kept, 7u);
    EXPECT_EQ(kept + Links(Detached()).size(), 8u);
}

TEST_F(Ropes, EitherHalfIsNeverCutAgain)
{
    Shoot(RopeEntity, LinkCollider(4));
    ecs::Entity detached = Detached();
    // Each half is shot at a link that it still owns, so a refusal cannot come from a link missing
    // in its list.
    Shoot(RopeEntity, LinkCollider(2));
    Shoot(detached, LinkCollider(6));
    // Setting the tag directly goes past the hit processing, so the cut system must refuse a rope
    // that is already cut too.
    World().Get<RopeCutTag>(RopeEntity);
    Step();
    EXPECT_EQ(Links().size(), 5u);
    EXPECT_EQ(Links(detached).size(), 3u);
    EXPECT_EQ(Count<Rope>(), 2u);
    // A second cut at link 2 would have removed this joint.
    EXPECT_TRUE(Behaviour<RopePartContainer>("Level/Rope/Link2").Joint);
}

TEST_F(Ropes, TheLoadFallsOnlyOnceTheRopeIsCut)
{
    engine::Transform& weight = Object("Level/Weight").GetTransform();
    // The chain gets a second to settle, so that the height taken next is one at rest and not in
    // mid-swing.
    StepSeconds(1.0);
    const float hanging = weight.Position().y;
    EXPECT_GT(hanging, 1.5f); // held up by the chain
    Shoot(RopeEntity, LinkCollider(3));
    StepSeconds(0.6);
    // In 0.6 s a free fall covers about 1.8 units at a gravity of 9.81, well over the one unit
    // asked for, and this level has no floor to stop the crate.
    EXPECT_LT(weight.Position().y, hanging - 1.0f);
    // The kept half still hangs from its anchor.
    EXPECT_GT(Object("Level/Rope/Link3").GetTransform().Position().y, 3.5f);
}

// The decorative rope: 20 segments between two points, its collider along the span.
class VerletRope : public InteractionTest {
protected:
    void SetUp() override
    {
        // No systems are needed: the decorative rope is a behaviour and is moved by the scene's
        // own update.
        Start([](ecs::World&, ecs::Systems&) {});
        engine::SceneObject& start = Create("Start");
        start.GetTransform().SetPosition({1, 4, 0});
        End = &Create("End");
        End->GetTransform().SetPosition({1, 2, 0});
        // The rope is filled in between CreateBuildingObject and FinishBuild, so its end points
        // and collider are in place before it starts.
        engine::SceneObject& object = Scene().CreateBuildingObject("Rope");
        Line = &object.AddBehaviour<engine::LineRenderer>();
        Capsule = &object.AddBehaviour<engine::CapsuleCollider>();
        Capsule->Radius = 0.05f;
        Rope = &object.AddBehaviour<RopeRenderer>();
        Rope->StartPoint = &start.GetTransform();
        Rope->EndPoint = &End->GetTransform();
        Rope->Collider = Capsule;
        Scene().FinishBuild(object);
    }

    // These point to objects that the scene owns; the fixture must not delete them.
    engine::SceneObject* End = nullptr;
    engine::LineRenderer* Line = nullptr;
    engine::CapsuleCollider* Capsule = nullptr;
    RopeRenderer* Rope = nullptr;
};

TEST_F(VerletRope, HangsTwentySegmentsAlongItsSpanAndDrawsThemInThePlane)
{
    Step();
    // The length is the distance between the end points divided by the number of segments: 2 / 20
    // = 0.1.
    EXPECT_NEAR(Rope->SegmentLength(), 0.1f, 1e-5f);
    ASSERT_EQ(Rope->Segments().size(), 20u);
    StepSeconds(1.0);
    const auto& s = Rope->Segments();
    EXPECT_NEAR(s.front().posNow.x, 1, 1e-4f);
    EXPECT_NEAR(s.front().posNow.y, 4, 1e-4f);
    // After a second of swinging the links may be stretched or squeezed by up to 0.02, a fifth of
    // their length, so they are not compared exactly.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        EXPECT_NEAR(glm::distance(s[i].posNow, s[i + 1].posNow), 0.1f, 0.02f) << i;
    ASSERT_EQ(Line->PositionCount(), 20);
    EXPECT_FLOAT_EQ(Line->StartWidth, 0.1f);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Line->GetPosition(i).z, 0.0f);
}

TEST_F(VerletRope, ColliderFollowsTheSpan)
{
    Step();
    // The end points are at y = 4 and y = 2, so the capsule must be 2 high with its centre
    // halfway, at y = 3.
    EXPECT_NEAR(Capsule->Height, 2, 1e-4f);
    EXPECT_LT(glm::distance(Capsule->GetTransform().Position(), engine::Vec3(1, 3, 0)), 1e-4f);
    // Now the span is level, from x = 1 to x = 4 at y = 4: length 3 and middle 2.5. This shows
    // that the collider is fitted again as the ends move and not just once at the start.
    End->GetTransform().SetPosition({4, 4, 0});
    StepSeconds(0.1);
    EXPECT_NEAR(Capsule->Height, 3, 1e-4f);
    EXPECT_LT(glm::distance(Capsule->GetTransform().Position(), engine::Vec3(2.5f, 4, 0)), 1e-4f);
}

} // namespace
