/*
 * Moves the level number between memory and the preference store, keeping it within 0 to MaxLevel
 * on load and on advance.
 */
#include "root/components/LevelProgressionInfo.h"

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <algorithm>

namespace Modules::LevelSpawner {

LevelProgressionInfo& LevelProgressionInfo::Load()
{
    const std::string where = (_prefs->InMemory() ? std::string("preferences") : _prefs->File().string()) + ": " +
                              std::string(LEVEL_SAVE_KEY);
    CurrentLevel = Clamped(_prefs->GetInt(LEVEL_SAVE_KEY, 0), where);
    return *this;
}

// Clamping before adding rules out overflow: 1,000,000 becomes 999,999 and then 1,000,000 again,
// while -5 becomes 0 and then 1.
void LevelProgressionInfo::Advance() { CurrentLevel = std::clamp(CurrentLevel, 0, MaxLevel - 1) + 1; }

int LevelProgressionInfo::Clamped(int64_t number, std::string_view where)
{
    // The range check is done in 64 bits, so 5,000,000,000 becomes 1,000,000 instead of being cut
    // short by the conversion to int.
    const int64_t clamped = std::clamp<int64_t>(number, 0, MaxLevel);
    if (clamped != number)
        engine::Log::Warningf("{}: level number {} is outside 0 to {}; using {}", where, number, MaxLevel, clamped);
    return int(clamped);
}

void LevelProgressionInfo::Save()
{
    _prefs->SetInt(LEVEL_SAVE_KEY, CurrentLevel);
    _prefs->Save();
}

} // namespace Modules::LevelSpawner
