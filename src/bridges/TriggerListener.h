#pragma once

#include "ecs/EntityHandle.h"
#include "views/ViewComponent.h"

namespace Modules::UPhysics {

// Raises Triggered on its view's entity when another collider enters its object's trigger.
class TriggerListener : public ViewHub::ViewComponent {
public:
    ecs::Entity Entity;

    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Modules::UPhysics
