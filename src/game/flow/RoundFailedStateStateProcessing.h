#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::EventGroup {

// A lost round shows the fail screen.
class RoundFailedStateStateProcessing : public ecs::IRunSystem {
public:
    explicit RoundFailedStateStateProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _signal;
};

} // namespace Modules::Velmora::EventGroup
