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

// What happens to the projectile itself at a hit: swallowed by objects that consume shots; left
// to the hit systems on entities that it does not bounce off; otherwise it bounces off (level
// geometry, loose objects) with a spark and a bullet hole while ricochets are left, and is
// destroyed when none are.
class RicochetSystem : public ecs::IRunSystem {
public:
    RicochetSystem(ecs::World& world, std::shared_ptr<const ParticlesCollection> particlesCollection);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
    std::shared_ptr<const ParticlesCollection> _particlesCollection;
};

} // namespace Modules::Velmora
