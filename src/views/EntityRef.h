#pragma once

#include "ecs/EntityHandle.h"
#include "engine/core/Behaviour.h"

namespace Modules::ViewHub {

// Put on a view's scene object when the view is spawned; points back at its entity. The
// handle may outlive the entity: test it where that matters.
class EntityRef : public engine::Behaviour {
public:
    ecs::Entity Entity;

    // The entity of the nearest EntityRef on `object` or its ancestors (so a collider
    // resolves to its nearest enclosing view), or the null entity.
    static ecs::Entity Of(const engine::SceneObject& object);
};

} // namespace Modules::ViewHub
