#pragma once

#include <cstddef>

namespace engine {

// What the engine accepts from content and data files, stated once. Each is far beyond
// anything authored and keeps a hostile file from exhausting the stack, the memory or the
// frame; reaching one is reported as a problem naming the file and the place.
struct Limits {
    // Bytes of one content, settings, preferences or script file.
    static constexpr size_t FileBytes = 16u << 20;
    // Arrays and objects inside one another in one JSON document.
    static constexpr int JsonNesting = 1024;
    // Objects inside one another within one blueprint file.
    static constexpr int ObjectNesting = 256;
    // Blueprint files each placing the next ("prefab" inside "prefab").
    static constexpr int PrefabNesting = 32;
    // Objects built by one instantiation of a blueprint, nested instances included.
    static constexpr int ObjectsPerBlueprint = 20000;
    // Live particles of one particle system (and so its burst).
    static constexpr int ParticlesPerSystem = 10000;
};

} // namespace engine
