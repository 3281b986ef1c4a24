#include "game/shooting/AimingConfig.h"

#include <algorithm>
#include <limits>

namespace Modules::Velmora::Shooting {

float AimingConfig::ClampAim(float value) const
{
    // A bad authored pair (min above max) must not trip std::clamp's precondition.
    return std::max(MinAim, std::min(value, MaxAim));
}

float AimingConfig::Progress(float deltaTime, float seconds)
{
    // 0 / 0 would stall the transition for good.
    if (!(seconds > 0))
        return std::numeric_limits<float>::infinity();
    return deltaTime / seconds;
}

void AimingConfig::Describe(engine::SchemaBuilder<AimingConfig>& s)
{
    s.Field("MinAim", &AimingConfig::MinAim)
        .Field("MaxAim", &AimingConfig::MaxAim)
        .Field("XSensitivity", &AimingConfig::XSensitivity).Min(0)
        .Field("YSensitivity", &AimingConfig::YSensitivity).Min(0)
        .Field("EnterTime", &AimingConfig::EnterTime).Min(0)
        .Field("ExitTime", &AimingConfig::ExitTime).Min(0);
}

} // namespace Modules::Velmora::Shooting
