#pragma once

namespace Modules::LevelSpawner {

struct SpawnLevelSignal {};
struct LevelSpawnedSignal {};
struct LevelEntityTag {};

} // namespace Modules::LevelSpawner

namespace Modules::Velmora {

// Present on exactly one entity while the current level is shown mirrored.
struct IsMirroredTag {};

struct LevelInfo {
    int MaxStars = 0;
    int MinStars = 0;
};

} // namespace Modules::Velmora
