#pragma once

#include "ecs/EntityHandle.h"
#include "views/ViewComponent.h"

namespace Modules::UPhysics {

// Raises Collidied on its view's entity when a collision begins on its object.
class CollisionListener : public ViewHub::ViewComponent {
public:
    ecs::Entity Entity;

    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    void OnCollisionBegin(const engine::Collision& collision) override;
};

} // namespace Modules::UPhysics
