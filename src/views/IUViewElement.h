#pragma once

#include "ecs/EntityHandle.h"

#include <string>

namespace ecs {
class World;
}
namespace engine {
class Scene;
}

namespace Modules::ViewHub {

// Something that can make a view for an entity in a scene: a view element, or a view
// blueprint registered in the hub.
class IUViewElement {
public:
    virtual ~IUViewElement() = default;
    virtual void Allocate(engine::Scene& scene, ecs::Entity entity, ecs::World& world) = 0;
    virtual const std::string& ID() const = 0;
};

} // namespace Modules::ViewHub
