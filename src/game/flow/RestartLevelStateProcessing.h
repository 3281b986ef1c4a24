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

// A restart shows the tap-to-start screen at once and loads the same level number again.
class RestartLevelStateProcessing : public ecs::IRunSystem {
public:
    explicit RestartLevelStateProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _signal;
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora::EventGroup
