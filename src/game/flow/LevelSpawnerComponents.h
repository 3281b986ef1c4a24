#pragma once

#include "engine/content/AssetLoader.h"

namespace Modules::LevelSpawner {

// One entity per requested level: the loader's handle and when the load was asked for.
struct AddressableLevelAsset {
    engine::AssetHandle Handle;
    float StartTime = 0; // seconds of game time
};

// The asset entity's blueprint has been instantiated.
struct AssetSpawnedTag {};

// The entity (level entity or asset entity) belongs to a level that is being replaced.
struct CleanEntityTag {};

} // namespace Modules::LevelSpawner
