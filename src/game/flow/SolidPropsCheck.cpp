/*
 * Walks the meshes of a level and probes the physics world at the middle of each one, collecting
 * the paths of those where no collider on the arrow layers is found. LetOff first drops
 * decorations and characters, PathOf names what remains, and Problem turns one such path into a
 * message.
 */
#include "game/flow/SolidPropsCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

namespace Modules::LevelSpawner {

namespace {

bool LetOff(const engine::SceneObject& object, const engine::PhysicsLayers& layers)
{
    static const char* const characters[] = {"Player", "Dummy", "Princess", "Ragdoll"};
    // Climbs to the topmost ancestor, so a tag or layer set on a parent exempts the meshes below
    // it.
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

} // namespace

std::string SolidPropsCheck::PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    // Stops before the ancestor that has no parent, leaving its name out: Plank under Wall under
    // Level gives "Wall/Plank".
    for (const engine::Transform* t = object.GetTransform().Parent(); t && t->Parent(); t = t->Parent())
        path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

std::vector<std::string> SolidPropsCheck::Find(engine::SceneObject& level, engine::PhysicsWorld& physics,
                                               uint32_t arrowLayers)
{
    std::vector<std::string> found;
    for (auto* mesh : level.GetBehavioursInChildren<engine::MeshRenderer>()) {
        const engine::SceneObject& object = mesh->GetSceneObject();
        if (LetOff(object, physics.Layers()))
            continue;
        engine::Vec3 middle = mesh->WorldBounds().Center;
        middle.z = 0;
        // The tiny radius makes this practically a point test.
        if (physics.OverlapSphere(middle, 0.02f, arrowLayers).empty())
            found.push_back(PathOf(object));
    }
    return found;
}

std::string SolidPropsCheck::Problem(const std::string& label, const std::string& path)
{
    return fmt::format("{}: /: \"{}\" looks solid but has no collider that arrows hit (give it one, or tag it "
                       "\"Decoration\")",
                       label, path);
}

} // namespace Modules::LevelSpawner
