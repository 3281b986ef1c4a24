#pragma once

#include "ecs/ISystem.h"

#include <memory>

namespace ecs {
class World;
}

namespace Modules::BaseAds {

class AdActionStorage;

// Runs the actions that advertisements granted, inside the world.
class AdActionsDispatcher : public ecs::IRunSystem {
public:
    AdActionsDispatcher(ecs::World& world, std::shared_ptr<AdActionStorage> storage)
        : _storage(std::move(storage)), _world(world)
    {
    }
    void Run(ecs::Systems& systems) override;

private:
    std::shared_ptr<AdActionStorage> _storage;
    ecs::World& _world;
};

} // namespace Modules::BaseAds
