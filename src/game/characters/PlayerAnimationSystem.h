#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Animations {

// Drives the player's animator: "aim" exactly in the frames the aiming raised its tag,
// "shoot" when an arrow leaves, and at the end of a round with the princess rescued (she
// dances) or dead, turns the aiming rig to face the camera and takes the player's aim away.
class PlayerAnimationSystem : public ecs::IRunSystem {
public:
    static constexpr const char* AimingParameterName = "aim";
    static constexpr const char* ShootingParameterName = "shoot";
    static constexpr const char* DanceParameterName = "dance";
    static constexpr const char* SadParameterName = "sad";

    explicit PlayerAnimationSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    void SetAnimatorParams(bool aim, bool shoot);
    void EndRound(bool dance);

    ecs::Filter& _filterShoot;
    ecs::Filter& _filterAim;
    ecs::Filter& _filter;
    ecs::Filter& _playerFilter;
    ecs::Filter& _escapedFilter;
    ecs::Filter& _deadFilter;
};

} // namespace Modules::Velmora::Animations
