#pragma once

// The round's state machine lives in the world: one entity carries GameState and one of
// the five state tags. StateFactory (root/components/StateFactory.h) is the only way in.

namespace Modules::Velmora::EventGroup {

struct GameState {};
// On a state entity during the frame it was created only (one-frame, end-frame group).
struct StateEnter {};

struct NextLevelState {};      // a level is loading for the next round; also the start-up state
struct GameplayState {};       // the round is being played
struct RoundCompletedState {}; // the round was won
struct RoundFailedState {};    // the round was lost
struct RestartLevelState {};   // the current level is loading again

} // namespace Modules::Velmora::EventGroup
