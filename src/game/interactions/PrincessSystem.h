#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"
#include "root/TimeService.h"

#include <memory>
#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Collider;
class Engine;
class PhysicsWorld;
} // namespace engine

namespace Modules::Velmora {

class PrincessConfig;

// The princess's own life: freed once no princess rope is left, walking along x to the door's
// opening point once she stands on ground, escaping there; dying in lava, below the level, or
// when a living dummy reaches her. Stops for everyone once one princess has escaped, and does
// nothing in a level without a door.
class PrincessSystem : public ecs::IRunSystem {
public:
    static constexpr float FallHeight = 0.1f;     // below this she has left the level
    static constexpr float LandingRadius = 0.2f;  // ground this close to her feet holds her
    static constexpr float TouchDistance = 0.5f;  // a dummy this close kills her
    static constexpr float DoorReachX = 0.1f;
    static constexpr float DoorReachY = 0.5f;

    PrincessSystem(ecs::World& world, std::shared_ptr<const PrincessConfig> config);
    void Run(ecs::Systems& systems) override;

private:
    void Escape(ecs::Entity princess, const engine::Vec3& openPoint);

    std::shared_ptr<const PrincessConfig> _config;
    ecs::Filter& princessFilter;
    ecs::Filter& lavaFilter;
    ecs::Filter& enemyFilter;
    ecs::Filter& doorFilter;
    ecs::Filter& escapedFilter;
    ecs::Filter& princessRopeFilter;
    ecs::Inject<TimeService> _timeService{this};
    ecs::Inject<engine::Engine> _engine{this, ecs::Optional}; // for the run report
    // Without physics (a flow test's engine) she never lands.
    ecs::Inject<engine::PhysicsWorld> _physics{this, ecs::Optional};
    std::vector<engine::Collider*> _ground; // what holds her up; kept so a frame does not allocate
};

} // namespace Modules::Velmora
