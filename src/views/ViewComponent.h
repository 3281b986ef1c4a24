#pragma once

#include "ecs/EntityHandle.h"
#include "engine/core/Behaviour.h"

namespace ecs {
class World;
}

namespace Modules::ViewHub {

// A behaviour of a view that binds itself to the view's entity when the view is spawned
// (listed in the element's _components). parentOnScene is true for every spawn.
class ViewComponent : public engine::Behaviour {
public:
    virtual void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) = 0;
};

} // namespace Modules::ViewHub
