#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
}

namespace Modules::Velmora {

class DummyDestructForceConfig;
class ParticlesCollection;

// Bombs go off when shot or when something that crushes crashes into them. The blast kills
// the dummies and the princess in its radius, breaks props, pushes loose bodies, cuts ropes,
// shakes the camera and leaves an explosion; the bomb itself is gone. Bombs do not set each
// other off.
class BombHitProcessing : public ecs::IRunSystem {
public:
    BombHitProcessing(ecs::World& world, std::shared_ptr<const ParticlesCollection> particlesCollection,
                      std::shared_ptr<const DummyDestructForceConfig> destructForceConfig);
    void Run(ecs::Systems& systems) override;

    static constexpr engine::Vec3 offset{0, 0.5f, 0};

private:
    void DetonateBomb(ecs::Entity bomb);

    ecs::Filter& _filter;
    ecs::Filter& _bombCollidiedFilter;
    ecs::Filter& _dummy;
    ecs::Filter& _princess;
    ecs::Filter& _destructables;
    ecs::Filter& _objects;
    ecs::Filter& _ropes;
    ecs::Inject<ecs::World> _world{this};
    ecs::Inject<engine::Engine> _engine{this};
    std::shared_ptr<const ParticlesCollection> _particlesCollection;
    std::shared_ptr<const DummyDestructForceConfig> _destructForceConfig;
    std::vector<ecs::Entity> _detonate; // this frame's bombs, kept to spare an allocation
};

} // namespace Modules::Velmora
