#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Utils {

// Counts DestroyTag.DestroyTime down by the frame time; destroys the entity when it is up.
class TimedDestructorSystem : public ecs::IRunSystem {
public:
    explicit TimedDestructorSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _filter;
    ecs::Inject<TimeService> _time{this};
};

} // namespace Modules::Utils
