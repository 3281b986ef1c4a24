#pragma once

#include "root/components/LevelProgressionInfo.h"

#include <memory>

namespace engine {
class Engine;
}

namespace Modules::LevelSpawner {

// A LevelProgressionInfo over the engine's preference store, loaded. Without an engine or a
// store (tools, tests) it keeps the number in memory only.
std::shared_ptr<LevelProgressionInfo> LoadLevelProgression(engine::Engine* engine);

} // namespace Modules::LevelSpawner
