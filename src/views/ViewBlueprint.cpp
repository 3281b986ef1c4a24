/*
 * Wraps a blueprint so that views can be made from it on demand. The constructor validates the
 * root node and reads its id from the authored data, without building an object; Allocate later
 * instantiates a copy and lets its ViewElement do the binding.
 */
#include "views/ViewBlueprint.h"

#include "engine/content/Blueprint.h"
#include "engine/content/ParseContext.h"
#include "engine/core/Scene.h"
#include "engine/content/TypeRegistry.h"
#include "views/ViewElement.h"
#include "views/ViewHubError.h"

namespace Modules::ViewHub {
namespace {

const engine::Blueprint::BehaviourDesc* RootElement(const engine::Blueprint& blueprint)
{
    // The emptiness test protects front() below; a scene is refused as well.
    if (blueprint.IsScene() || blueprint.Nodes().empty())
        return nullptr;
    for (const auto& desc : blueprint.Nodes().front().Behaviours)
        if (desc.Type && engine::ThrowsA<ViewElement>(desc.Type->ThrowPointer))
            return &desc;
    return nullptr;
}

// The id as the blueprint authors it (the last value set wins: overrides come after).
std::string AuthoredId(const engine::Blueprint::BehaviourDesc& desc)
{
    std::string id;
    for (const auto& set : desc.Fields)
        if (set.Field && set.Value && set.Field->Name == "id" && set.Field->TypeName == "string")
            set.Value->Apply(&id, nullptr);
    // Stays empty when the blueprint sets no id; the constructor accepts that.
    return id;
}

} // namespace

ViewBlueprint::ViewBlueprint(std::shared_ptr<const engine::Blueprint> blueprint) : _blueprint(std::move(blueprint))
{
    if (!_blueprint)
        throw ViewTypeError("empty entry: no view blueprint");
    const auto* element = RootElement(*_blueprint);
    if (!element)
        throw ViewTypeError(_blueprint->Key() + " is not a view element (its root has no ViewElement)");
    _id = AuthoredId(*element);
}

void ViewBlueprint::Allocate(engine::Scene& scene, ecs::Entity entity, ecs::World& world)
{
    engine::SceneObject& copy = scene.Instantiate(*_blueprint);
    if (auto* element = copy.GetBehaviour<ViewElement>())
        element->Spawn(entity, world);
}

} // namespace Modules::ViewHub
