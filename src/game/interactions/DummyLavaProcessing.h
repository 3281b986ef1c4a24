#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// A dummy whose lava sensor has touched lava asks for its death, every frame while the flag
// stays set (the destructor kills a dummy once).
class DummyLavaProcessing : public ecs::IRunSystem {
public:
    explicit DummyLavaProcessing(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora
