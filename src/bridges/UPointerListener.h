#pragma once

#include "ecs/EntityHandle.h"
#include "engine/ui/PointerHandler.h"
#include "views/ViewComponent.h"

namespace Modules::UserInput {

// Marks its view's entity with PointerDown when the pointer is pressed on the view (its
// object or a child collider or graphic of it).
class UPointerListener : public ViewHub::ViewComponent, public engine::PointerHandler {
public:
    void EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool parentOnScene) override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;

private:
    ecs::Entity _entity;
};

} // namespace Modules::UserInput
