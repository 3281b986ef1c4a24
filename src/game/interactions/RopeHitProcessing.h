#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A hit rope that is still whole is asked to be cut at the link the shot met.
class RopeHitProcessing : public ecs::IRunSystem {
public:
    explicit RopeHitProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
};

} // namespace Modules::Velmora
