#pragma once

#include "ecs/Entity.h"
#include "root/components/PrincessComponents.h"
#include "root/components/RoundOutcomeComponents.h"

namespace Modules::Velmora {

// Marks the princess dead of `reason`; the first cause is the one the fail screen names.
inline void KillPrincess(ecs::Entity princess, LossReason reason)
{
    if (!princess.Has<Dead>())
        princess.Get<DeathCause>().Reason = reason;
    princess.Get<Dead>();
}

} // namespace Modules::Velmora
