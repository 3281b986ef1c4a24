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

namespace Modules::Velmora {

class ParticlesCollection;

// A live projectile collects the coin it hits: its spin stops, it is marked for the HUD's coin
// drawer (which shows its value and removes it), the HUD redraws and the pick-up effect plays.
class CoinHitProcessing : public ecs::IRunSystem {
public:
    CoinHitProcessing(ecs::World& world, std::shared_ptr<const ParticlesCollection> particlesCollection);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
    std::shared_ptr<const ParticlesCollection> _particlesCollection;
};

} // namespace Modules::Velmora
