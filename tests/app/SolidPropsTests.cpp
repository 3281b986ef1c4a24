// Everything in a shipped level that looks solid stops arrows (the rule of SolidPropsCheck,
// which `velmora validate` applies too); a large decoration is drawn as background (set back,
// dimmed), and posts stand behind the path the characters walk.

#include "game/interactions/InteractionFixture.h"

#include "engine/content/Blueprint.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/SolidPropsCheck.h"
#include "game/shooting/ShootingConfig.h"

#include <nlohmann/json.hpp>

#include "support/GameRunFixture.h"

#include <fstream>
#include <sstream>

namespace {

class SolidProps : public interactiontest::InteractionTest {
protected:
    SolidProps() { RegisterFlowTypes(Types); }
};

TEST_F(SolidProps, EveryMeshOfAShippedLevelStopsArrowsUnlessItIsDecoration)
{
    std::ifstream in(VELMORA_SOURCE_DIR "/assets/config/levels.json");
    const nlohmann::json levels = nlohmann::json::parse(in, nullptr, false)["Levels"];
    ASSERT_TRUE(levels.is_array());
    auto shooting = Assets->Load<Modules::Velmora::Shooting::ShootingConfig>("config/shooting.json");
    ASSERT_TRUE(shooting);
    auto* physics = Engine.Module<engine::PhysicsWorld>();
    ASSERT_TRUE(physics);

    for (const auto& key : levels) {
        auto blueprint = Assets->LoadBlueprint(key.get<std::string>());
        ASSERT_TRUE(blueprint) << key;
        engine::SceneObject& level = Scene().Instantiate(*blueprint);
        Step(); // bodies join the simulation
        for (const std::string& path :
             Modules::LevelSpawner::SolidPropsCheck::Find(level, *physics, shooting->ShootingLayerMask.Bits))
            ADD_FAILURE() << key.get<std::string>() << ": " << path << " looks solid but arrows fly through it";
        for (auto* mesh : level.GetBehavioursInChildren<engine::MeshRenderer>()) {
            const engine::SceneObject& object = mesh->GetSceneObject();
            const engine::Bounds b = mesh->WorldBounds();
            const std::string where = key.get<std::string>() + ": " + Modules::LevelSpawner::SolidPropsCheck::PathOf(object);
            // Decoration bigger than a chain or a fuse is scenery behind the play: set back and
            // dimmed, so nobody takes it for something an arrow would hit.
            if (object.CompareTag("Decoration") && b.Size().x > 0.2f && b.Size().y > 0.2f) {
                EXPECT_GE(b.Min().z, 0.5f) << where << " lets arrows through but stands in the plane of play";
                const engine::Material* material = mesh->GetMaterial();
                const engine::Color c = material ? material->Colour : engine::Color::White();
                EXPECT_LE(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.6f) << where << " is not dimmed";
            }
            // Posts stand back far enough that a character walking past does not go through them.
            if (object.Layer() == physics->Layers().NameToLayer("Scenery") && b.Size().y > 2.5f) {
                EXPECT_GE(b.Min().z, 0.75f) << where << ": characters walk through it";
            }
        }
        level.Destroy();
        Step();
    }
}

} // namespace

namespace {

// `velmora validate --assets DIR` applies the same rule and names the file under DIR.
class SolidPropsValidate : public testsupport::GameRunTest {};

TEST_F(SolidPropsValidate, AMeshWithoutAColliderIsNamedUnderTheAssetsFolderGiven)
{
    const std::filesystem::path assets = Root / "game-assets";
    std::filesystem::copy(VELMORA_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    auto crate = [](const char* name, const char* tag) {
        return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag +
               R"(", "layer": "Level", "position": [0, 2, 0], "behaviours": [{"type": "MeshRenderer", "Mesh": "Box",
                  "Material": "materials/level_crate.json"}]})";
    };
    std::ofstream(assets / "levels" / "extra.json")
        << R"({"name": "Extra", "behaviours": [{"type": "LevelTemplate", "_bulletsAmmount": 1}], "children": [)"
        << crate("Crate", "Untagged") << ", " << crate("Cloud", "Decoration") << "]}";
    const std::filesystem::path out = Root / "validate.txt";
    const std::string command =
        std::string(VELMORA_BINARY) + " validate --assets " + assets.string() + " > " + out.string() + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_NE(text.str().find(assets.generic_string() + "/levels/extra.json: /: \"Crate\" looks solid but has no "
                                                        "collider that arrows hit"),
              std::string::npos)
        << text.str();
    EXPECT_EQ(text.str().find("Cloud"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("1 problem"), std::string::npos) << text.str();
}

} // namespace
