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

// The exit transition: brings the aiming rig back from where it is to the view over
// ExitTime seconds (a whole exit from full aim), then leaves the shooter idle; never in
// the frame of the release itself, so a slow frame still shoots.
class AimingExitProcessing : public ecs::IRunSystem {
public:
    AimingExitProcessing(ecs::World& world, std::shared_ptr<const AimingConfig> config);
    void Run(ecs::Systems& systems) override;

private:
    std::shared_ptr<const AimingConfig> _config;
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora::Shooting
