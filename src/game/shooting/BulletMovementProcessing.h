#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Shooting {

// Projectile ballistics, by frame rather than by the physics engine: gravity bends the
// velocity, the view moves along it and turns to face its flight.
class BulletMovementProcessing : public ecs::IRunSystem {
public:
    explicit BulletMovementProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora::Shooting
