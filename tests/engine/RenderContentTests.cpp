/*
 * Parses blueprints and materials from inline JSON, instantiates them in the scene, and checks
 * what reaches the rendering behaviours. The fixture registers the rendering types and provides a
 * material under a path, which the blueprints then name like any other file. Content turns the
 * text into a blueprint and collects problems on the way; Instantiate then builds the objects
 * whose fields are compared. A bad field is reported and leaves its default in place, while the
 * rest of the blueprint stays usable.
 */
#include "support/EngineFixture.h"

#include "engine/content/Blueprint.h"
#include "engine/graphics/Camera.h"
#include "engine/content/Content.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderingTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/VirtualCamera.h"

namespace {

class RenderContentTest : public testsupport::EngineTest {
protected:
    RenderContentTest() : content(VELMORA_SOURCE_DIR "/assets", types)
    {
        // Has to happen before anything is parsed, because the JSON refers to behaviours by their
        // registered type names.
        engine::RegisterRenderingTypes(types);
        // Turns off just the log output; problems are still collected, and the tests read them
        // through Problems().
        content.SetLogProblems(false);
        content.Provide("materials/red.json", R"({"type": "Material", "Color": [1, 0, 0], "Floats": {"emission": 0.5}})");
    }
    // Declared before content because members are built in this order and content's constructor
    // takes it.
    engine::TypeRegistry types;
    engine::Content content;
};

TEST_F(RenderContentTest, BlueprintsShareOneMaterialPerFileAndReadRendererFields)
{
    auto blueprint = content.ParseBlueprint("prefabs/props.json", R"({"name": "Props", "children": [
        {"name": "A", "behaviours": [{"type": "MeshRenderer", "Mesh": "Sphere", "Material": "materials/red.json"}]},
        {"name": "B", "behaviours": [{"type": "MeshRenderer", "Material": "materials/red.json"}]},
        {"name": "Rope", "behaviours": [{"type": "LineRenderer", "Positions": [[0, 0, 0], [1, 2, 0]], "StartWidth": 0.2}]},
        {"name": "Cam", "behaviours": [{"type": "Camera", "Clear": "SolidColor", "FieldOfView": 40},
                                       {"type": "VirtualCamera", "Follow": "A", "Noise": {"AmplitudeGain": 0.5}}]}]})");
    ASSERT_TRUE(blueprint);
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(content.Problems().empty()) << content.Problems().front();
    auto& root = Scene().Instantiate(*blueprint);
    auto* a = root.GetTransform().Find("A")->GetSceneObject().GetBehaviour<engine::MeshRenderer>();
    auto* b = root.GetTransform().Find("B")->GetSceneObject().GetBehaviour<engine::MeshRenderer>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Primitive(), engine::PrimitiveType::Sphere);
    // Compares pointers: the renderer must use the shared primitive mesh, not a copy of it.
    EXPECT_EQ(a->GetMesh(), engine::Mesh::Primitive(engine::PrimitiveType::Sphere).get());
    // B names no mesh, so it gets the default box.
    EXPECT_EQ(b->Primitive(), engine::PrimitiveType::Box);
    ASSERT_TRUE(a->GetMaterial());
    // The same pointer, so a change made through one renderer's material also shows on the other.
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
    EXPECT_EQ(a->GetMaterial()->Colour, engine::Color::Red());
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("emission"), 0.5f);
    EXPECT_EQ(a->GetMaterial()->Key(), "materials/red.json");

    auto* rope = root.GetTransform().Find("Rope")->GetSceneObject().GetBehaviour<engine::LineRenderer>();
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->PositionCount(), 2);
    EXPECT_FLOAT_EQ(rope->StartWidth, 0.2f);

    auto& cam = root.GetTransform().Find("Cam")->GetSceneObject();
    EXPECT_EQ(cam.GetBehaviour<engine::Camera>()->Clear, engine::CameraClear::SolidColor);
    EXPECT_FLOAT_EQ(cam.GetBehaviour<engine::Camera>()->FieldOfView, 40);
    auto* v = cam.GetBehaviour<engine::VirtualCamera>();
    // The JSON holds just the name "A"; after Instantiate it must refer to the transform of that
    // child in this instance.
    EXPECT_EQ(v->Follow.Get(), &a->GetTransform());
    EXPECT_FLOAT_EQ(v->Noise.AmplitudeGain, 0.5f);
    EXPECT_FLOAT_EQ(v->Noise.FrequencyGain, 1.0f); // members not written keep their defaults
}

TEST_F(RenderContentTest, BadRendererFieldsAreReportedAndSkipped)
{
    // Providing the text reports nothing yet. Its bad colour shows up when the material is loaded
    // further down.
    content.Provide("materials/broken.json", R"({"type": "Material", "Color": "crimson"})");
    auto blueprint = content.ParseBlueprint("prefabs/bad.json", R"({"behaviours": [
        {"type": "MeshRenderer", "Mesh": "Cube", "Material": "materials/missing.json"}]})");
    ASSERT_TRUE(blueprint);
    auto problems = content.Problems();
    // Both words must occur in the same problem, which ties the field to its file. The list is
    // captured by reference, so the lambda sees the new problems once the variable is assigned
    // again.
    auto mentions = [&](std::string_view a, std::string_view b) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(a) != std::string::npos && p.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("prefabs/bad.json", "Mesh")) << testing::PrintToString(problems);
    EXPECT_TRUE(mentions("prefabs/bad.json", "missing.json")) << testing::PrintToString(problems);
    auto& root = Scene().Instantiate(*blueprint);
    auto* r = root.GetBehaviour<engine::MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Primitive(), engine::PrimitiveType::Box);
    EXPECT_EQ(r->GetMaterial(), nullptr); // drawn in the default grey

    // Loading still returns a material, with the unreadable colour left at its default, white.
    EXPECT_EQ(content.Load<engine::Material>("materials/broken.json")->Colour, engine::Color::White());
    problems = content.Problems();
    EXPECT_TRUE(mentions("materials/broken.json", "Color")) << testing::PrintToString(problems);
}

} // namespace
