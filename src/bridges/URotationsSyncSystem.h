#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Positioning {

// Sets the world Euler angles of each URotationRoot transform from Position.EulerRotation.
class URotationsSyncSystem : public ecs::IRunSystem {
public:
    explicit URotationsSyncSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _filter;
};

} // namespace Modules::Positioning
