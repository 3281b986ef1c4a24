#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "engine/math/Math.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Blueprint;
class Engine;
} // namespace engine

namespace Modules::Velmora::Shooting {

class ShootingConfig;

// Fires the player's shot when a release may shoot: the arrow blueprint is built at the
// shoot point (z = 0) and bound to a new projectile entity, flying along the recorded aim
// at a speed set by the draw force; one shot comes off the level's ammunition. The shooter
// reloads until its exit transition ends, so one release fires once. Nothing fires outside
// a round.
class BulletSpawner : public ecs::IRunSystem {
public:
    // Arrows are built in `engine`'s scene; without an engine nothing can be built.
    BulletSpawner(ecs::World& world, std::shared_ptr<const ShootingConfig> config, engine::Engine* engine);
    void Run(ecs::Systems& systems) override;

    // Builds `blueprint` at the placement and binds it to a new projectile entity through its
    // view element; the null entity (logged) when the blueprint has no view element at its
    // root. Shared with the gunners' spawner.
    static ecs::Entity SpawnProjectile(ecs::World& world, engine::Engine& engine, const engine::Blueprint& blueprint,
                                       const engine::Vec3& position, const engine::Quat& rotation);

private:
    void Fire(ecs::Entity shooter);
    // The projectile entity with its view bound, or the null entity (logged) when the arrow
    // cannot be built.
    ecs::Entity Build(const engine::Vec3& position, float angle);
    void CountShot();

    std::shared_ptr<const ShootingConfig> _config;
    std::shared_ptr<const engine::Blueprint> projectile;
    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Filter& _filter;
    ecs::Filter& _reloading;
    ecs::Filter& _bulletsInfo;
    ecs::Filter& _gameplay;
    bool _reportedNoArrow = false;
};

} // namespace Modules::Velmora::Shooting
