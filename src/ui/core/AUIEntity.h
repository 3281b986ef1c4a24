#pragma once

#include "ecs/EntityHandle.h"
#include "engine/core/Behaviour.h"

namespace ecs {
class World;
}

namespace UICoreECS {

// A screen extension: a behaviour on a screen blueprint that its ECSUIScreen hands the world
// and the screen's own entity when the screen is created (HUD panels, screen buttons).
class AUIEntity : public engine::Behaviour {
public:
    virtual void Init(ecs::World& world, ecs::Entity screen) = 0;
};

} // namespace UICoreECS
