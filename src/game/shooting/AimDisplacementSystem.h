#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/math/Math.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Shooting {

struct AimingTarget;

// Poses the aiming rig from the aim value: the root faces the aim's side (Y angle +-90 with
// a mirrored X scale for the left side) and the spine bends by the elevation (level at an
// aim of 0.25). A rig that is not aiming eases its spine back to rest.
class AimDisplacementSystem : public ecs::IRunSystem {
public:
    // How fast a resting spine straightens: interpolation factor per second.
    static constexpr float SpineReturnRate = 6.0f;

    explicit AimDisplacementSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

    // The aimed pose for `aimValue`, written onto the target's root and spine.
    static void Pose(const AimingTarget& target, float aimValue);
    // One frame of the spine's return to rest.
    static void EaseSpine(const AimingTarget& target, float deltaTime);
    // Normalised linear interpolation of rotations along the shorter way.
    static engine::Quat Nlerp(const engine::Quat& from, const engine::Quat& to, float t);

private:
    ecs::World& _world;
    ecs::Inject<TimeService> _time{this};
    ecs::Filter& _targets;
    ecs::Filter& _nonAiming;
};

} // namespace Modules::Velmora::Shooting
