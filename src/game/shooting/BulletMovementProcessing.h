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
// velocity once every flight step (ShotMath::FlightStep of game time), the view moves along
// it and turns to face its flight. A frame flies whatever part of the steps its time covers,
// so a frame of 1/60 s flies one whole step and a slowed or shorter frame flies part of the
// same steps: the line is the same at any frame rate and any clock scale.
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
