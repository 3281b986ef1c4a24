#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class World;
}

namespace Modules::Velmora {

// First init system of the game module: the round flow starts by loading a level.
class GameInit : public ecs::IInitSystem {
public:
    explicit GameInit(ecs::World& world) : _world(world) {}
    void Init(ecs::Systems& systems) override;

private:
    ecs::World& _world;
};

} // namespace Modules::Velmora
