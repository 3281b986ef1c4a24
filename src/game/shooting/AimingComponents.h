#pragma once

// The aiming state of a shooter, all on the shooter's entity. A shooter goes idle ->
// entering (AimingEnter + AimTransition) -> aiming (Aiming) -> exiting (AimingExit +
// AimTransition) -> idle; a hold during the exit goes back to entering from where it was.

namespace Modules::Velmora::Shooting {

// Present while fully aimed. AimPosition is the signed aim value: its sign is the facing
// and its magnitude the elevation as a fraction of a full turn (0 up, 0.25 level, 0.5
// down). force is the draw strength, 0.05 to 1 once an aiming frame has set it (0 while
// Aiming is new).
struct Aiming {
    float AimPosition = 0;
    float force = 0;
    bool Cancelling = false;    // the pointer is where letting go puts the bow down unshot
    bool PreviewHidden = false; // the preview is off for it (BulletTrajectorySystem)
};

// The enter transition is running.
struct AimingEnter {};

// The exit transition is running: the aim at the moment of release and whether this
// release fires.
struct AimingExit {
    float LastAimValue = 0;
    float LastAimForce = 0;
    bool CanShoot = false;
};

// Progress of the rig between rest (0) and fully aimed (1) during either transition.
struct AimTransition {
    float Duration = 0;
};

// One-frame: the rig reached its aiming position this frame.
struct DoAimEnter {};
// One-frame: aiming ended this frame (a release or a cancel).
struct DoAimExit {};

// The shooter has fired from its current release; cleared once its exit transition ends.
struct Reloading {};
// One-frame: the shooter fired this frame.
struct DoShoot {};

} // namespace Modules::Velmora::Shooting
