#pragma once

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

    explicit LevelProgressionInfo(engine::Prefs& prefs) : _prefs(&prefs) {}

    int CurrentLevel = 0; // counted from 0

    // CurrentLevel = the stored number, 0 when none is stored.
    LevelProgressionInfo& Load();
    // Stores CurrentLevel and writes the preference file at once.
    void Save();

private:
    engine::Prefs* _prefs;
};

} // namespace Modules::LevelSpawner
