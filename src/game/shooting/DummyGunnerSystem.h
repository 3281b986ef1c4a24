#pragma once

#include "ecs/EntityHandle.h"
#include "ecs/ISystem.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
class PhysicsWorld;
} // namespace engine

namespace Modules::Velmora::Shooting {

// A watching gunner that sees the fully drawn player, within its view radius and cone and
// in clear line of sight, starts its shot: the "DoShot" trigger now, the shot itself a
// moment later (EnemyBulletSpawner). Only during a round.
class DummyGunnerSystem : public ecs::IRunSystem {
public:
    static constexpr float ShotDelay = 0.3f; // seconds from the shot animation to the shot
    static constexpr float EyeHeight = 1.0f; // above the gunner's view, where its sight starts

    DummyGunnerSystem(ecs::World& world, engine::Engine* engine);
    void Run(ecs::Systems& systems) override;

    // The point gunners aim at: the first child of the player's view (its own position
    // without children).
    static engine::Vec3 TargetPoint(ecs::World& world, ecs::Entity player);

private:
    bool Sees(ecs::Entity gunner, const engine::Vec3& target, engine::PhysicsWorld& physics) const;

    engine::Engine* _engine; // not owned; outlives the world
    ecs::World& _world;
    ecs::Filter& _filter;
    ecs::Filter& _gunners;
    ecs::Filter& _gameplay;
    int _playerLayer = -1;
    mutable std::vector<engine::RaycastHit> _hits; // the sight ray's, kept from frame to frame
};

} // namespace Modules::Velmora::Shooting
