#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"

#include <memory>

namespace ecs {
class Entity;
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora {

class ParticlesCollection;
struct Destructible;

// Props break when shot, when a blast reaches them, or (if so made) on any crash; a
// collectable gives way to arrows only. A broken prop lets its inner object fall out, leaves
// its effect and gives the camera a small shake.
class DestructibleProcessing : public ecs::IRunSystem {
public:
    DestructibleProcessing(ecs::World& world, std::shared_ptr<const ParticlesCollection> particlesCollection);
    void Run(ecs::Systems& systems) override;

    static constexpr engine::Vec3 offset{0, 0.5f, 0};

private:
    void DestroyDestructible(const Destructible& victim, ecs::Entity entity, const engine::Vec3& position);

    ecs::Filter& _hittedFilter;
    ecs::Filter& _collidiedFilter;
    ecs::Filter& _explodedFilter;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
    std::shared_ptr<const ParticlesCollection> _particlesCollection;
};

} // namespace Modules::Velmora
