#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Shooting {

class AimingConfig;

// The enter transition: moves the aiming rig from the view out to its aiming offset over
// EnterTime seconds; on arrival the shooter is fully aimed (Aiming, DoAimEnter).
class AimingEnterProcessing : public ecs::IRunSystem {
public:
    AimingEnterProcessing(ecs::World& world, std::shared_ptr<const AimingConfig> config);
    void Run(ecs::Systems& systems) override;

private:
    std::shared_ptr<const AimingConfig> _config;
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora::Shooting
