#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// Draws every rope as one line through its links, in chain order.
class RopeRendererSystem : public ecs::IRunSystem {
public:
    explicit RopeRendererSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& filter;
};

} // namespace Modules::Velmora
