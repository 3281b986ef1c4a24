/*
 * Turns a loss reason into a short key or a player-facing line, and a key back into its reason.
 * The keys are spelled once, in LossReasonKey; LossReasonFromKey searches through it, so the two
 * directions cannot disagree.
 */
#include "root/components/RoundOutcomeComponents.h"

#include <cstring>

namespace Modules::Velmora {

const char* LossReasonKey(LossReason reason)
{
    switch (reason) {
    case LossReason::GuardReachedHer: return "guard";
    case LossReason::PlayerShot: return "shot";
    case LossReason::HostageHit: return "hostage";
    case LossReason::PrincessHit: return "princess_hit";
    case LossReason::PrincessLava: return "lava";
    case LossReason::PrincessFell: return "fell";
    case LossReason::OutOfArrows: return "out_of_arrows";
    case LossReason::WayBlocked: return "way_blocked";
    // With no default label, a compiler can warn when a new reason has no case here.
    case LossReason::None: break;
    }
    return "none";
}

const char* LossReasonText(LossReason reason)
{
    switch (reason) {
    case LossReason::GuardReachedHer: return "A guard reached her.";
    case LossReason::PlayerShot: return "You were shot: stay out of the red cone.";
    case LossReason::HostageHit: return "The hostage was hit.";
    case LossReason::PrincessHit: return "The princess was hit.";
    case LossReason::PrincessLava: return "She fell in the lava.";
    case LossReason::PrincessFell: return "She fell out of reach.";
    case LossReason::OutOfArrows: return "Out of arrows.";
    case LossReason::WayBlocked: return "Her way out is blocked.";
    case LossReason::None: break;
    }
    return "The princess still needs you!";
}

} // namespace Modules::Velmora

namespace Modules::Velmora {

LossReason LossReasonFromKey(const char* key)
{
    // Relies on the enum values counting up from 0 without gaps and on WayBlocked being the last;
    // a reason added after it would not be found. The key "fell" matches at i = 6. The key must
    // not be null, as strcmp reads it.
    for (int i = 0; i <= int(LossReason::WayBlocked); ++i)
        if (std::strcmp(LossReasonKey(LossReason(i)), key) == 0)
            return LossReason(i);
    return LossReason::None;
}

} // namespace Modules::Velmora
