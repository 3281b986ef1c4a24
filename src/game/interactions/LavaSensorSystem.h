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

namespace Modules::Velmora {

// Brings each lava sensor's touch into the world: the frame after lava touched it the
// character's WasInLava is set, and from the frame after that its sensor object is off.
class LavaSensorSystem : public ecs::IRunSystem {
public:
    explicit LavaSensorSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _filter;
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::Velmora
