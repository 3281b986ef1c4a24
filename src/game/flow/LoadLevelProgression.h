#pragma once

#include "root/components/LevelProgressionInfo.h"
#include "root/components/PlayerRecords.h"

#include <memory>

namespace engine {
class Engine;
}

namespace Modules::LevelSpawner {

// A LevelProgressionInfo over the engine's preference store, loaded. Without an engine or a
// store (tools, tests) it keeps the number in memory only.
std::shared_ptr<LevelProgressionInfo> LoadLevelProgression(engine::Engine* engine);
// The player's stars, coins and gems over the same store (in memory without one).
std::shared_ptr<Velmora::PlayerRecords> LoadPlayerRecords(engine::Engine* engine);

} // namespace Modules::LevelSpawner
