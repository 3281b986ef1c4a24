#pragma once

// Why a round was lost, from the moment it is decided to the fail screen and the run report.

namespace Modules::Velmora {

enum class LossReason {
    None,            // failed from outside the rules (a state button)
    GuardReachedHer, // a dummy walked into the princess
    PlayerShot,      // a gunner shot the archer
    HostageHit,      // the player killed a hostage
    PrincessHit,     // an arrow or a blast hit the princess
    PrincessLava,    // she fell into lava
    PrincessFell,    // she fell out of the level
    OutOfArrows,     // no shot left and she is still tied
    WayBlocked,      // she is free but nothing moves and she gets no nearer to the door
};

// The short key the run report uses ("guard", "out_of_arrows").
const char* LossReasonKey(LossReason reason);
// The line the fail screen shows under its title.
const char* LossReasonText(LossReason reason);
// The reason a report key names; None for an unknown key.
LossReason LossReasonFromKey(const char* key);

// On a dead princess: what killed her.
struct DeathCause {
    LossReason Reason = LossReason::None;
};

// One-frame request on an entity of its own: fail the round at once (a hostage or the archer
// died). RoundCompletionTracker takes it the same frame, through the usual failure path.
struct FailRoundNow {
    LossReason Reason = LossReason::None;
};

// On the RoundFailedState entity: why the round was lost.
struct RoundLost {
    LossReason Reason = LossReason::None;
};

// One-frame signal on an entity of its own: the round's outcome was decided this frame (the
// end pause starts, or an instant loss). Characters stop walking and watching.
struct RoundDecided {
    bool Won = false;
};

} // namespace Modules::Velmora
