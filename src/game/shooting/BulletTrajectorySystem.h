#pragma once

#include "ecs/ISystem.h"
#include "engine/math/Math.h"

#include <memory>

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class LineRenderer;
}

namespace Modules::Velmora::Shooting {

class ShootingConfig;

// The dotted preview of the shot while fully aimed: 41 points of the flight the arrow would
// take, integrated in steps of 1/60 s for two thirds of a second from the line renderer's
// own position, with gravity and without collisions. Shown from the frame the aim completes,
// hidden in the frame aiming ends.
class BulletTrajectorySystem : public ecs::IRunSystem {
public:
    static constexpr int PointCount = 41;

    BulletTrajectorySystem(ecs::World& world, std::shared_ptr<const ShootingConfig> config);
    void Run(ecs::Systems& systems) override;

    // Writes the preview of a shot at `angle` degrees with draw `force` into `line`.
    static void Draw(engine::LineRenderer& line, float angle, float force, const ShootingConfig& config);

private:
    std::shared_ptr<const ShootingConfig> _config;
    ecs::World& _world;
    ecs::Filter& _aiming;
    ecs::Filter& _noAiming;
    ecs::Filter& _playerNoAimingAiming;
    ecs::Filter& _show;
    ecs::Filter& _hide;
};

} // namespace Modules::Velmora::Shooting
