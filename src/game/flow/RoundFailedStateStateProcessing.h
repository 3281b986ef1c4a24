#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora::EventGroup {

// A lost round shows the fail screen.
class RoundFailedStateStateProcessing : public ecs::IRunSystem {
public:
    explicit RoundFailedStateStateProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _signal;
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora::EventGroup
