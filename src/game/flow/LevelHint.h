#pragma once

#include <string>

namespace Modules::Velmora {

// A level's one-line hint about the mechanic it introduces, on the entity its
// LevelHintTemplate made. Dismissed once the player has drawn the bow in that round.
struct LevelHint {
    std::string Text;
    bool Dismissed = false;
};

} // namespace Modules::Velmora
