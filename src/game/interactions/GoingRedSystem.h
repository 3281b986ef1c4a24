#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

class GoingRedConfig;

// A character that lava touched flashes white and fades to red: its renderers take the
// going-red material, whose green and blue fall at Speed until TargetGB, and then the red
// material for good.
class GoingRedSystem : public ecs::IRunSystem {
public:
    GoingRedSystem(ecs::World& world, std::shared_ptr<const GoingRedConfig> config);
    void Run(ecs::Systems& systems) override;

private:
    std::shared_ptr<const GoingRedConfig> _config;
    ecs::Filter& sensorFilter;
    ecs::Filter& mayGoingRedFilter;
    ecs::Inject<TimeService> timeService{this};
};

} // namespace Modules::Velmora
