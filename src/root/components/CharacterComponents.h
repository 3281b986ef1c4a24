#pragma once

#include "root/components/EngineRefs.h"

#include <string>

namespace Modules::Velmora {

struct Player {};
struct TargetDummy {};
struct HostageDummy {};
// Never removed: every hit system ignores dummies that carry it.
struct DestroyedDummyTag {};

struct GunnerDummy {
    float ViewRadius = 0;
    float ViewAngle = 0; // degrees
};

} // namespace Modules::Velmora

namespace Modules::Velmora::Animations {

struct UCharacterAnimator {
    AnimatorRef Animator;
    std::string State;
    SceneObjectRef AnimatorGameObject; // set for the player only
};

struct IdleAminationSwitcher {
    float Delay = 0; // seconds before the next idle variation
};

struct WalkingStartTag {};

struct RotationTarget {
    float RotationAngle = 0;   // degrees per turn
    engine::Vec3 FinalAngle{0}; // Euler angles
    float RotationSpeed = 0;   // seconds per turn
    float RotationPause = 0;   // seconds between turns
    float PauseValue = 0;      // seconds accumulated
};

// One-frame signals.
struct AimingAnimationTag {};
struct ShootAnimationTag {};

} // namespace Modules::Velmora::Animations

namespace Modules::Velmora::Shooting {

struct AimingTarget {
    TransformRef AimingRoot;
    TransformRef AimingSpineRoot;
    engine::Vec3 AimOffset{0};
};

struct ShootingTarget {
    TransformRef ShootPoint;
};

} // namespace Modules::Velmora::Shooting
