#pragma once

#include "views/IUViewElement.h"

#include <memory>
#include <string>

namespace engine {
class Blueprint;
}

namespace Modules::ViewHub {

// A view blueprint as the hub lists it: a blueprint whose root carries a view element.
// Allocate builds a fresh copy (at the blueprint's own position, in the given scene) and
// spawns its element onto the entity; nothing is reused.
class ViewBlueprint : public IUViewElement {
public:
    // Throws ViewTypeError when the blueprint is missing or its root has no view element.
    explicit ViewBlueprint(std::shared_ptr<const engine::Blueprint> blueprint);

    void Allocate(engine::Scene& scene, ecs::Entity entity, ecs::World& world) override;
    // The root element's authored id.
    const std::string& ID() const override { return _id; }
    const std::shared_ptr<const engine::Blueprint>& Blueprint() const { return _blueprint; }

private:
    std::shared_ptr<const engine::Blueprint> _blueprint;
    std::string _id;
};

} // namespace Modules::ViewHub
