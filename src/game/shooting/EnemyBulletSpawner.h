#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
} // namespace engine

namespace Modules::Velmora::Shooting {

class ShootingConfig;

// The gunners' side of a shot: a gunner whose shot is due fires the arrow blueprint from its
// shoot point at each player, flying level at the shooting speed without gravity, then
// reloads; the pending shots and reloads count down. Only during a round.
class EnemyBulletSpawner : public ecs::IRunSystem {
public:
    static constexpr float ReloadTime = 1.5f;   // seconds
    static constexpr float LifePerUnit = 0.5f;  // seconds of flight per unit to the target

    EnemyBulletSpawner(ecs::World& world, std::shared_ptr<const ShootingConfig> config, engine::Engine* engine);
    void Run(ecs::Systems& systems) override;

private:
    void Fire(ecs::Entity gunner);

    std::shared_ptr<const ShootingConfig> _config;
    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Inject<TimeService> _t{this};
    ecs::Filter& _filter;
    ecs::Filter& _reloading;
    ecs::Filter& _delayedShot;
    ecs::Filter& _player;
    ecs::Filter& _gameplay;
    bool _reportedNoArrow = false;
};

} // namespace Modules::Velmora::Shooting
