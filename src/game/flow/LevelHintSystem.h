#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora {

// Shows the level's hint on every hint panel while the round is played, until the player
// has drawn the bow (the tap that starts the round begins an aim it never finishes); then, and whenever no round is on or the level has no hint, the panels
// are empty.
class LevelHintSystem : public ecs::IRunSystem {
public:
    explicit LevelHintSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _hints;
    ecs::Filter& _panels;
    ecs::Filter& _gameplay;
    ecs::Filter& _aimed;
    ecs::Inject<ecs::World> _world{this};
};

} // namespace Modules::Velmora
