#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class Prefs;
}

namespace Modules::LevelSpawner {

// The player's level number, shared by every system of the world as a service and kept
// in the preference store.
class LevelProgressionInfo {
public:
    static constexpr std::string_view LEVEL_SAVE_KEY = "ls_current_level";
    // Level numbers run from 0 to this; anything else read from outside is clamped.
    static constexpr int MaxLevel = 1'000'000;

    explicit LevelProgressionInfo(engine::Prefs& prefs) : _prefs(&prefs) {}

    int CurrentLevel = 0; // counted from 0

    // CurrentLevel = the stored number, 0 when none is stored; a number outside 0 … MaxLevel
    // (a hand-edited or damaged file) is clamped, with one warning line.
    LevelProgressionInfo& Load();
    // On to the next number; it stays at MaxLevel.
    void Advance();
    // `number` clamped to 0 … MaxLevel; `where` names its source in the warning when it was not.
    static int Clamped(int64_t number, std::string_view where);
    // Stores CurrentLevel and writes the preference file at once.
    void Save();

private:
    engine::Prefs* _prefs;
};

} // namespace Modules::LevelSpawner
