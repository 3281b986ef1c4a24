/*
 * Checks that physics objects written as JSON become working bodies and joints, and that bad
 * values are reported. The fixture registers the physics types, then Files parses text into a
 * blueprint and collects the problems it finds. One test goes on to instantiate its blueprint and
 * step the simulation; the other stops after parsing and reads the problem list.
 */
#include "PhysicsScene.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsTypes.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class PhysicsBlueprintTest : public PhysicsTest {
protected:
    PhysicsBlueprintTest() : Files(VELMORA_SOURCE_DIR "/assets")
    {
        // Has to come before the first parse, which looks up names such as "Rigidbody" and
        // "FixedJoint".
        RegisterPhysicsTypes(TypeRegistry::Global());
        // Problems are still collected for Problems(); they are just not logged.
        Files.SetLogProblems(false);
    }
    Content Files;
};

// Two rope links hanging from the world with a weight fixed to the lower one.
const char* HangingWeight = R"({
  "name": "Rope",
  "children": [
    {"name": "L0", "position": [0, -0.25, 0], "behaviours": [
      {"type": "CapsuleCollider", "Radius": 0.1, "Height": 0.5},
      {"type": "Rigidbody", "Mass": 0.2},
      {"type": "CharacterJoint", "UseLimits": false, "Anchor": [0, 0.25, 0]}]},
    {"name": "L1", "position": [0, -0.75, 0], "behaviours": [
      {"type": "CapsuleCollider", "Radius": 0.1, "Height": 0.5},
      {"type": "Rigidbody", "Mass": 0.2},
      {"type": "CharacterJoint", "UseLimits": false, "Anchor": [0, 0.25, 0], "ConnectedBody": "L0"}]},
    {"name": "Weight", "position": [0, -1.25, 0], "layer": "Props", "behaviours": [
      {"type": "BoxCollider", "Size": [0.5, 0.5, 0.5]},
      {"type": "Rigidbody", "Mass": 2, "Constraints": "FreezeRotation"},
      {"type": "FixedJoint", "ConnectedBody": "L1"}]}
  ]
})";

TEST_F(PhysicsBlueprintTest, AuthoredRopeHoldsItsWeight)
{
    auto blueprint = Files.ParseBlueprint("prefabs/hanging_weight.json", HangingWeight);
    ASSERT_TRUE(blueprint);
    EXPECT_TRUE(Files.Problems().empty());

    SceneObject& rope = Scene().Instantiate(*blueprint, Vec3(0, 10, 0));
    SceneObject& weight = rope.GetTransform().Find("Weight")->GetSceneObject();
    auto* body = weight.GetBehaviour<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(weight.Layer(), LayerOf("Props"));

    Steps(100);
    // The root is placed at y = 10 and the weight is authored 1.25 below it, hence 8.75. The
    // tolerance allows a little stretch, while a weight that came loose would have fallen far past
    // it.
    EXPECT_NEAR(weight.GetTransform().Position().y, 8.75f, 0.2f);
}

TEST_F(PhysicsBlueprintTest, BadFieldsAreReportedWithTheirPlace)
{
    auto blueprint = Files.ParseBlueprint("prefabs/bad_body.json",
                                          R"({"behaviours": [{"type": "Rigidbody", "Mass": "heavy", "Constraints": "FreezeEverything"}]})");
    std::vector<std::string> problems = Files.Problems();
    // Two problems show that parsing goes on after the first bad field. The test must stop on any
    // other count, as both entries are indexed below.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("/behaviours/0/Mass"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("/behaviours/0/Constraints"), std::string::npos) << problems[1];
}

} // namespace
