#pragma once

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace Modules::Velmora::UI {

// What the level map shows: the chapters of the levels collection, the best stars of every
// level and the player's totals. Levels below Saved are won, Saved is the next one to play,
// those above are locked.
struct LevelMapModel {
    struct Chapter {
        std::string Name;
        engine::Color Colour{0.16f, 0.21f, 0.34f, 0.92f};
        int First = 0; // level number of its first level
        int Count = 0;
    };
    std::vector<Chapter> Chapters;
    std::vector<int> Stars; // by level number, 0 to 3
    int Saved = 0;
    int Coins = 0;

    int LevelCount() const { return int(Stars.size()); }
    int StarsTotal() const;
};

} // namespace Modules::Velmora::UI
