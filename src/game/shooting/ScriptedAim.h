#pragma once

// Scripted shots for level solutions: "aim at this world point with this draw force" turned
// into the drag that the aiming rules read back as exactly that shot, worked out from the
// level as it stands (the shooter's place, facing and rig, a mirrored level), so that a
// solution survives small changes to the level's layout.

#include "engine/math/Math.h"
#include "engine/platform/ScriptedInput.h"

#include <optional>
#include <string>

namespace ecs {
class World;
}

namespace Modules::Velmora::Shooting {

class AimingConfig;
class ShootingConfig;

class ScriptedAim {
public:
    using Request = engine::ScriptedInput::AimRequest;
    using Plan = engine::ScriptedInput::AimPlan;

    // The drag for `request` with the world as it is now; `frameDelta` is the length of a
    // frame of game time. Fills `problem` when the point is out of reach or past the aim's
    // limits (the plan then makes the nearest shot), or when there is no shooter (nullopt).
    static std::optional<Plan> Make(ecs::World& world, const AimingConfig& aiming, const ShootingConfig& shooting,
                                    float frameDelta, const Request& request, std::string& problem);

    // The shot angle (degrees from up, positive towards +x) at which a projectile leaving
    // `from` at `speed` passes through `to`, flying by frames of `frameDelta` seconds under
    // `gravity`: the flat shot, or the lob when `high`. `reachable` is false when no angle
    // gets there; the angle then brings the shot as high as it can go at that distance.
    static float SolveAngle(engine::Vec2 from, engine::Vec2 to, float speed, float gravity, float frameDelta,
                            bool high, bool& reachable);

    // Where a drag from `down` has to end for the aim value `aimValue` at `force` on a
    // screen `screenHeight` pixels high (mirrored levels swap the sides).
    static engine::Vec2 DragEnd(engine::Vec2 down, float aimValue, float force, bool mirrored, float screenHeight);
};

} // namespace Modules::Velmora::Shooting
