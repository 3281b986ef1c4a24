#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "views/IUViewElement.h"
#include "views/ViewComponent.h"

#include <string>
#include <vector>

namespace Modules::ViewHub {

// Describes a view on its blueprint: the view's ID and the view components that bind
// themselves when the view is spawned. The entity templates derive from it and extend
// OnSpawn. Spawning removes this behaviour; the object, its EntityRef and its view
// components stay.
class ViewElement : public engine::Behaviour, public IUViewElement {
public:
    std::string id;

    // A placed element cannot be copied (only blueprints can): logs an error and spawns
    // nothing. The hub allocates from view blueprints (ViewBlueprint) instead.
    void Allocate(engine::Scene& scene, ecs::Entity entity, ecs::World& world) override;
    const std::string& ID() const override { return id; }

    // Binds this element's scene object to an entity the caller has made: OnSpawn, then
    // EntityInit on every listed view component in order, then removes this behaviour.
    void Spawn(ecs::Entity entity, ecs::World& world);

    const std::vector<engine::Ref<ViewComponent>>& Components() const { return _components; }
    // Lists one more component (views built in code; templates during OnSpawn).
    void AddComponent(ViewComponent& component) { _components.emplace_back(&component); }

    static void Describe(engine::SchemaBuilder<ViewElement>& s);

protected:
    // The base binding every template runs first: an EntityRef on the object and the
    // entity's EngineView pointed at it (an existing EngineView is overwritten field by
    // field; the object it showed before is left alone).
    virtual void OnSpawn(ecs::Entity entity, ecs::World& world);

    // Templates may append components during OnSpawn; they are bound in the same spawn.
    std::vector<engine::Ref<ViewComponent>> _components;
};

} // namespace Modules::ViewHub
