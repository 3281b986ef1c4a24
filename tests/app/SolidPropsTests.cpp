// Everything in a shipped level that looks solid stops arrows: the middle of every mesh, in
// the plane of play, lies inside a collider that arrows hit. Only objects tagged
// "Decoration" (and what is under them) are let off, and the characters, whose hit areas
// are their own; a large decoration is drawn as background (set back, dimmed). Posts stand
// behind the path the characters walk.

#include "game/interactions/InteractionFixture.h"

#include "engine/content/Blueprint.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/flow/FlowTypes.h"
#include "game/shooting/ShootingConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

bool LetOff(const engine::SceneObject& object, const engine::PhysicsLayers& layers)
{
    static const char* const characters[] = {"Player", "Dummy", "Princess", "Ragdoll"};
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const engine::SceneObject& o = t->GetSceneObject();
        if (o.CompareTag("Decoration"))
            return true;
        for (const char* layer : characters)
            if (o.Layer() == layers.NameToLayer(layer))
                return true;
    }
    return false;
}

std::string PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t && t->Parent(); t = t->Parent())
        path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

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
        for (auto* mesh : level.GetBehavioursInChildren<engine::MeshRenderer>()) {
            const engine::SceneObject& object = mesh->GetSceneObject();
            if (LetOff(object, physics->Layers()))
                continue;
            engine::Vec3 middle = mesh->WorldBounds().Center;
            middle.z = 0;
            EXPECT_FALSE(physics->OverlapSphere(middle, 0.02f, shooting->ShootingLayerMask.Bits).empty())
                << key.get<std::string>() << ": " << PathOf(object) << " looks solid but arrows fly through it";
        }
        for (auto* mesh : level.GetBehavioursInChildren<engine::MeshRenderer>()) {
            const engine::SceneObject& object = mesh->GetSceneObject();
            const engine::Bounds b = mesh->WorldBounds();
            const std::string where = key.get<std::string>() + ": " + PathOf(object);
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
