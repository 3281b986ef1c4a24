/*
 * Keeps the number being played apart from the number to be saved: during a replay CurrentLevel
 * holds the replayed level and _resume the saved one. Save goes through SavedLevel, so saving in
 * mid-replay does not store the replayed level.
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
    _resume = -1;
    return *this;
}

// Clamping before adding keeps the result in range: 1000000 becomes 999999 and then 1000000 again,
// and -5 becomes 1.
void LevelProgressionInfo::Advance() { CurrentLevel = std::clamp(CurrentLevel, 0, MaxLevel - 1) + 1; }

int LevelProgressionInfo::Clamped(int64_t number, std::string_view where)
{
    const int64_t clamped = std::clamp<int64_t>(number, 0, MaxLevel);
    if (clamped != number)
        engine::Log::Warningf("{}: level number {} is outside 0 to {}; using {}", where, number, MaxLevel, clamped);
    return int(clamped);
}

void LevelProgressionInfo::Save()
{
    _prefs->SetInt(LEVEL_SAVE_KEY, SavedLevel());
    _prefs->Save();
}

void LevelProgressionInfo::StartReplay(int level)
{
    // Read before CurrentLevel changes. A second replay still keeps the first saved number: saved
    // 12, replays 3 then 5, _resume stays 12.
    const int saved = SavedLevel();
    _resume = saved;
    CurrentLevel = std::clamp(level, 0, MaxLevel);
}

void LevelProgressionInfo::EndReplay()
{
    if (!Replaying())
        return;
    CurrentLevel = _resume;
    _resume = -1;
}

} // namespace Modules::LevelSpawner
