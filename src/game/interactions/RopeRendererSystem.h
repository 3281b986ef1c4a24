#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// Draws every rope as one line through its links, in chain order, where the links are
// drawn (between their last two physics states), so the line keeps with what hangs on it.
class RopeRendererSystem : public ecs::IRunSystem {
public:
    explicit RopeRendererSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& filter;
    ecs::Inject<TimeService> _time{this};
};

} // namespace Modules::Velmora
