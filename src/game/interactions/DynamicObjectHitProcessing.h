#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A hit loose object wakes up (no longer kinematic) and takes the shot's push at the hit point,
// whatever its mass.
class DynamicObjectHitProcessing : public ecs::IRunSystem {
public:
    explicit DynamicObjectHitProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _objects;
};

} // namespace Modules::Velmora
