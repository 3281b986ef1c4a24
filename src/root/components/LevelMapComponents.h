#pragma once

namespace Modules::Velmora {

// One-frame request from the level map: play this level number again (a won one), or with
// Saved go on at the saved number. Served by the round flow (LevelMapSystem).
struct PlayLevelRequest {
    static constexpr int Saved = -1;
    int Level = Saved;
};

// On a state entered from the level map: the player chose a level, which is no moment for
// an interstitial.
struct ChosenOnMapTag {};

} // namespace Modules::Velmora
