/*
 * Checks the layer settings and what they do to contacts, raycasts and overlap queries. Settings
 * are parsed from JSON text into PhysicsLayers, with problems gathered as messages while the rest
 * still applies. The contact tests drop boxes on a floor in a chosen layer and read where they end
 * up. The query tests share three walls across the x axis and run no physics step, so a new
 * collider or a change to its size, layer or trigger flag must show in the very next query.
 */
#include "PhysicsScene.h"

#include <fstream>
#include <sstream>

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class LayersTest : public PhysicsTest {};

TEST_F(LayersTest, ShippedSettingsLoadWithoutProblemsAndNameTheGameLayers)
{
    std::ifstream in(VELMORA_SOURCE_DIR "/assets/config/physics.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    PhysicsLayers layers = PhysicsLayers::Parse(text.str(), "physics.json", problems);
    // The message is evaluated only when the check fails, and then the list has an entry; front()
    // on an empty list would be undefined.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(layers.NameToLayer("CutRope"), 15);
    EXPECT_GE(layers.NameToLayer("Player"), 0);
    EXPECT_FALSE(layers.Collides(15, layers.NameToLayer("Player")));
    EXPECT_TRUE(layers.Collides(15, layers.NameToLayer("Level")));
    EXPECT_EQ(layers.DefaultRaycastMask() & (1u << 2), 0u);
}

TEST_F(LayersTest, BadSettingsGiveOneLineEachAndKeepTheRest)
{
    std::vector<std::string> problems;
    // Entry 1 is not a string and entry 3 repeats entry 2, so Level stays at index 2. Of the
    // ignore pairs just the last is usable, which separates layers 0 and 2.
    PhysicsLayers layers = PhysicsLayers::Parse(
        R"({"layers": ["Default", 7, "Level", "Level"], "ignore": [["Level", "Nowhere"], ["Default"], ["Default", "Level"]], "colour": 1})",
        "physics.json", problems);
    ASSERT_EQ(problems.size(), 5u);
    // The unknown key is reported first although it comes last in the text; the layers follow,
    // then the ignore pairs.
    EXPECT_EQ(problems[0], "physics.json: /colour: unknown key");
    EXPECT_EQ(problems[1], "physics.json: /layers/1: expected a string");
    EXPECT_EQ(problems[2], "physics.json: /layers/3: layer name \"Level\" is used twice");
    EXPECT_EQ(problems[3], "physics.json: /ignore/0/1: unknown layer \"Nowhere\"");
    EXPECT_EQ(problems[4], "physics.json: /ignore/1: expected a pair [layer, layer]");
    EXPECT_FALSE(layers.Collides(0, 2)); // the valid pair still applies

    problems.clear();
    // Text cut off inside the array gives one message and still a set with Default as layer 0.
    PhysicsLayers broken = PhysicsLayers::Parse("{\"layers\": [", "physics.json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("malformed JSON"), std::string::npos);
    EXPECT_EQ(broken.Name(0), "Default");
}

TEST_F(LayersTest, LayersTheMatrixSeparatesPassThroughEachOther)
{
    Floor("Player");
    Rigidbody& cutLink = DynamicBox("CutLink", {0, 2, 0});
    cutLink.GetSceneObject().SetLayer(LayerOf("CutRope"));
    Rigidbody& prop = DynamicBox("Prop", {3, 2, 0});
    prop.GetSceneObject().SetLayer(LayerOf("Props"));
    Steps(100);
    EXPECT_LT(cutLink.GetTransform().Position().y, -2.0f);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(LayersTest, LayerChangedAtRunTimeTakesEffect)
{
    Floor("Player");
    Rigidbody& link = DynamicBox("Link", {0, 0.5f, 0});
    Steps(60);
    ASSERT_NEAR(link.GetTransform().Position().y, 0.5f, 0.05f);
    // The link already rests on the floor, so the change has to undo an existing contact and not
    // just filter new ones.
    link.GetSceneObject().SetLayer(LayerOf("CutRope")); // as a rope cut does
    Steps(60);
    EXPECT_LT(link.GetTransform().Position().y, -2.0f);
}

TEST_F(LayersTest, CompoundChildrenCollideByTheirOwnLayers)
{
    Floor("Player");
    SceneObject& root = Object("Body", {0, 3, 0});
    // The lower box is 2 units off to the side and gets no support, so free rotation would tip the
    // body and spoil the heights.
    root.AddBehaviour<Rigidbody>().Constraints = RigidbodyConstraints::FreezeRotation;
    SceneObject& upper = Object("Upper", {0, 3, 0}, &root);
    Box(upper);
    SceneObject& lower = Object("Lower", {2, 1, 0}, &root); // lower, to the side, on a layer the floor ignores
    lower.SetLayer(LayerOf("CutRope"));
    Box(lower);
    Steps(150);
    // Only the upper box stands on the floor; the lower one hangs through it.
    EXPECT_NEAR(upper.GetTransform().Position().y, 0.5f, 0.1f);
    // It hangs two units below the upper box, near -1.5. Had it collided, it would rest at 0.5
    // with the upper one at 2.5.
    EXPECT_LT(lower.GetTransform().Position().y, 0.0f);
}

class QueriesTest : public PhysicsTest {
protected:
    // Thin walls across the +x axis at x = 2, 4 and 6.
    QueriesTest()
    {
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = Object("Wall", {2.0f + 2.0f * float(i), 0, 0});
            // The walls are 0.2 thick, so their near faces are at x = 1.9, 3.9 and 5.9.
            Walls[i] = &Box(o, {0.2f, 4, 4});
        }
    }
    BoxCollider* Walls[3] = {};
};

TEST_F(QueriesTest, RaycastFindsTheNearestHitWithinMaskAndDistance)
{
    Walls[0]->GetSceneObject().SetLayer(LayerOf("Props"));
    Walls[1]->GetSceneObject().SetLayer(2); // "Ignore Raycast"

    // Distance is in world units whatever the direction's length: 1.9 here, not 1.9 / 3.
    auto hit = World->Raycast({0, 0, 0}, {3, 0, 0}, 100); // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), Walls[0]);
    EXPECT_NEAR(hit->Distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit->Point.x, 1.9f, 1e-3f);
    EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit->Transform.Get(), &Walls[0]->GetTransform());
    EXPECT_TRUE(hit->Rigidbody.IsEmpty());

    uint32_t notProps = PhysicsWorld::AllLayers & ~(1u << LayerOf("Props"));
    hit = World->Raycast({0, 0, 0}, {1, 0, 0}, 100, notProps);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), Walls[1]); // an explicit mask may include "Ignore Raycast"

    hit = World->Raycast({0, 0, 0}, {1, 0, 0}, 100, notProps & World->DefaultRaycastMask());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), Walls[2]);

    // The first face is at 1.9, so a reach of 1.8 falls short. Zero distance, a zero direction and
    // an empty mask also give no hit.
    EXPECT_FALSE(World->Raycast({0, 0, 0}, {1, 0, 0}, 1.8f));
    EXPECT_FALSE(World->Raycast({0, 0, 0}, {1, 0, 0}, 0.0f));
    EXPECT_FALSE(World->Raycast({0, 0, 0}, {0, 0, 0}, 10.0f));
    EXPECT_FALSE(World->Raycast({0, 0, 0}, {1, 0, 0}, 100, 0));

    auto all = World->RaycastAll({0, 0, 0}, {1, 0, 0}, 100, PhysicsWorld::AllLayers);
    // Hits come nearest first, and AllLayers brings in the wall on layer 2 as well.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Collider.Get(), Walls[0]);
    EXPECT_EQ(all[2].Collider.Get(), Walls[2]);
}

TEST_F(QueriesTest, RaysHitTriggersUnlessAskedNotTo)
{
    Walls[0]->IsTrigger = true;
    auto hit = World->Raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), Walls[0]);
    hit = World->Raycast({0, 0, 0}, {1, 0, 0}, 100, World->DefaultRaycastMask(), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), Walls[1]);
}

TEST_F(QueriesTest, RayStartingInsideAColliderDoesNotHitIt)
{
    // Starts at the centre of wall 0, which spans x from 1.9 to 2.1.
    auto hit = World->Raycast({2, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), Walls[1]);
}

TEST_F(QueriesTest, RayFindsTheChildColliderOfACompoundBody)
{
    SceneObject& root = Object("Body", {0, 10, 0});
    auto& body = root.AddBehaviour<Rigidbody>();
    body.IsKinematic = true;
    SceneObject& left = Object("Left", {-1, 10, 0}, &root);
    Box(left, Vec3(0.5f));
    SceneObject& right = Object("Right", {1, 10, 0}, &root);
    BoxCollider& rightBox = Box(right, Vec3(0.5f));
    // Comes down at x = 1 onto the right box, 0.5 high around y = 10, so it hits at 10.25. The hit
    // names the child's collider but the parent's body.
    auto hit = World->Raycast({1, 20, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), &rightBox);
    EXPECT_EQ(hit->Rigidbody.Get(), &body);
    EXPECT_NEAR(hit->Point.y, 10.25f, 1e-3f);
}

TEST_F(QueriesTest, OverlapSphereListsWhatItTouchesByMask)
{
    Walls[1]->GetSceneObject().SetLayer(LayerOf("Props"));
    SphereCollider& ball = Object("Ball", {3, 3, 0}).AddBehaviour<SphereCollider>();
    ball.IsTrigger = true;

    // Reaches x from 2 to 4, so it dips 0.1 into walls 0 and 1, while wall 2 starts at 5.9.
    std::vector<Collider*> found = World->OverlapSphere({3, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], Walls[0]);
    EXPECT_EQ(found[1], Walls[1]);

    found = World->OverlapSphere({3, 0, 0}, 1.0f, 1u << LayerOf("Props"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], Walls[1]);

    // The walls end at y = 2, so at 2.8 the ball is the one thing in reach, and ignoring triggers
    // leaves nothing.
    EXPECT_EQ(World->OverlapSphere({3, 2.8f, 0}, 0.1f).size(), 1u); // inside the trigger ball
    EXPECT_TRUE(World->OverlapSphere({3, 2.8f, 0}, 0.1f, PhysicsWorld::AllLayers, QueryTriggers::Ignore).empty());
    EXPECT_TRUE(World->OverlapSphere({0, 0, 0}, 0.5f).empty());
}

} // namespace
