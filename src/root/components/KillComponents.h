#pragma once

#include "engine/math/Math.h"

namespace Modules::Velmora {

struct DoKillDummy {
    engine::Vec3 Source{0};
    float KillForce = 0;
    bool ExplodeRagdoll = false;
    bool ThrowRagdoll = false;
    bool Bleed = false;
    // A quiet death (lava): the body is tipped over so that it falls instead of standing on.
    bool TipOver = false;
};

// One-frame: one entity of its own per dummy destroyed this frame.
struct Kill {};

} // namespace Modules::Velmora

namespace Modules::Velmora::Systems {

// One-frame: one entity of its own per head shot, at the hit point.
struct Headshot {
    engine::Vec3 position{0};
};

} // namespace Modules::Velmora::Systems
