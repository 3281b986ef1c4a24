#pragma once

#include "ecs/ISystem.h"
#include "engine/math/Math.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
class LineRenderer;
class PhysicsWorld;
struct RaycastHit;
} // namespace engine

namespace Modules::Velmora::Shooting {

class ShootingConfig;

// The dotted preview of the shot while fully aimed: up to 41 points of the flight the arrow
// would take, integrated in steps of 1/60 s for two thirds of a second from the line
// renderer's own position, with gravity. Each step casts the ray the arrow casts
// (BulletCollisionRaycaster::CastFlight): the line stops at the first thing the arrow would
// stick in, and after a surface it would bounce off shows the bounce up to the next thing
// met. Shown from the frame the aim completes, hidden in the frame aiming ends and while
// letting go would cancel.
class BulletTrajectorySystem : public ecs::IRunSystem {
public:
    static constexpr int PointCount = 41;

    // Rays are cast in `engine`'s physics; without one the path ignores what is in its way.
    BulletTrajectorySystem(ecs::World& world, std::shared_ptr<const ShootingConfig> config,
                           engine::Engine* engine = nullptr);
    void Run(ecs::Systems& systems) override;

    // What the path meets: the physics to cast in, the world that names what was hit, and
    // the camera the side rays are taken from.
    struct Obstacles {
        engine::PhysicsWorld& Physics;
        ecs::World& World;
        engine::Vec3 Camera;
    };
    // Writes the preview of a shot at `angle` degrees with draw `force` into `line`; without
    // `obstacles`, the free flight.
    static void Draw(engine::LineRenderer& line, float angle, float force, const ShootingConfig& config,
                     const Obstacles* obstacles = nullptr);

private:
    enum class HitKind { None, Stops, Bounces };
    static HitKind Classify(const engine::RaycastHit& hit, ecs::World& world, const ShootingConfig& config);

    std::shared_ptr<const ShootingConfig> _config;
    engine::Engine* _engine; // not owned; outlives the world
    engine::Ref<engine::Transform> _camera; // the main camera, looked up again once gone
    ecs::World& _world;
    ecs::Filter& _aiming;
    ecs::Filter& _noAiming;
    ecs::Filter& _playerNoAimingAiming;
    ecs::Filter& _show;
    ecs::Filter& _hide;
};

} // namespace Modules::Velmora::Shooting
