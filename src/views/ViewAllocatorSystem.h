#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::ViewHub {

class ViewHub;

// Serves AllocateView requests: spawns the hub's view for each requesting entity. The
// request is left for the end-frame group to remove.
class ViewAllocatorSystem : public ecs::IRunSystem {
public:
    ViewAllocatorSystem(ecs::World& world, std::shared_ptr<ViewHub> hub);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
    ecs::Filter& _filter;
    std::shared_ptr<ViewHub> _hub;
};

} // namespace Modules::ViewHub
