#include "root/components/LevelProgressionInfo.h"

#include "engine/platform/Prefs.h"

namespace Modules::LevelSpawner {

LevelProgressionInfo& LevelProgressionInfo::Load()
{
    CurrentLevel = _prefs->GetInt(LEVEL_SAVE_KEY, 0);
    return *this;
}

void LevelProgressionInfo::Save()
{
    _prefs->SetInt(LEVEL_SAVE_KEY, CurrentLevel);
    _prefs->Save();
}

} // namespace Modules::LevelSpawner
