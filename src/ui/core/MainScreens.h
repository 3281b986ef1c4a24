#pragma once

#include <cstdint>

namespace Modules::Velmora::UI {

// The game's screen layers and the screens of its main layer, as ShowScreenTag numbers.
enum class Layers : int32_t { MainLayer = 0 };

enum class MainScreens : int32_t {
    TTS = 0,      // tap to start, shown when a level is ready
    Gameplay = 1, // the in-round HUD
    Success = 2,  // round won
    Fail = 3,     // round lost
    Map = 4,      // the level map, from the tap-to-start screen and after a win
};

} // namespace Modules::Velmora::UI
