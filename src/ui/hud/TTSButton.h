#pragma once

#include "ecs/WorldRef.h"
#include "engine/ui/PointerHandler.h"
#include "ui/core/AUIEntity.h"

namespace Modules::Velmora::UI {

// The tap-to-start control: a press anywhere on it (its own graphic or a child's) starts the
// round by entering GameplayState.
class TTSButton : public UICoreECS::AUIEntity, public engine::PointerHandler {
public:
    void Init(ecs::World& world, ecs::Entity screen) override;
    void OnPointerDown(const engine::PointerEventData& event) override;

private:
    ecs::WorldRef _world; // null once the ECS host tore its world down
};

} // namespace Modules::Velmora::UI
