#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

namespace Modules::Velmora::Shooting {

// How a drag turns into an aim (config/aiming.json). The defaults are the game's tuning.
class AimingConfig : public engine::ConfigAsset {
public:
    float MinAim = -0.48f;        // clamps of the signed aim value (0.5 would point straight down)
    float MaxAim = 0.48f;
    float XSensitivity = 0.15f;   // weight of a frame's horizontal pointer movement
    float YSensitivity = 0.15f;   // weight of a frame's vertical pointer movement
    float EnterTime = 0.25f;      // seconds to draw the bow
    float ExitTime = 0.2f;        // seconds for the rig to return

    float ClampAim(float value) const;
    // Share of a transition made in a frame of `deltaTime` seconds; a transition that takes
    // no time (or a negative one) completes in one frame.
    float EnterProgress(float deltaTime) const { return Progress(deltaTime, EnterTime); }
    float ExitProgress(float deltaTime) const { return Progress(deltaTime, ExitTime); }

    static void Describe(engine::SchemaBuilder<AimingConfig>& s);

private:
    static float Progress(float deltaTime, float seconds);
};

} // namespace Modules::Velmora::Shooting
