#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Shooting {

// Spins the marked part of a flying projectile (a thrown star) three turns a second about
// its own up axis, in the negative sense. Stuck projectiles stop spinning.
class RotateSystem : public ecs::IRunSystem {
public:
    static constexpr float DegreesPerSecond = -1080.0f;

    explicit RotateSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& filter;
};

} // namespace Modules::Velmora::Shooting
