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

    int CurrentLevel = 0; // counted from 0: the level being played


    // CurrentLevel = the stored number, 0 when none is stored; a number outside 0 … MaxLevel
    // (a hand-edited or damaged file) is clamped, with one warning line.
    LevelProgressionInfo& Load();
    // On to the next number; it stays at MaxLevel.
    void Advance();
    // `number` clamped to 0 … MaxLevel; `where` names its source in the warning when it was not.
    static int Clamped(int64_t number, std::string_view where);
    // Stores the saved number (CurrentLevel, or the number a replay returns to) and writes
    // the preference file at once.
    void Save();

    // A level already won, played again from the level map: CurrentLevel is `level` until
    // EndReplay, while the saved number stays where it was.
    void StartReplay(int level);
    // Back to the saved number; nothing when no replay runs.
    void EndReplay();
    bool Replaying() const { return _resume >= 0; }
    // The saved number: where "Play" continues.
    int SavedLevel() const { return Replaying() ? _resume : CurrentLevel; }

private:
    engine::Prefs* _prefs;
    int _resume = -1; // the saved number while a replay runs
};

} // namespace Modules::LevelSpawner
