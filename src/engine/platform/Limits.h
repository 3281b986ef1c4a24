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
    // What one level (any blueprint, with everything placed in it) may hold: each is many
    // times what a shipped level uses and keeps a level within memory and frame time.
    static constexpr long RigidbodiesPerLevel = 600;
    static constexpr long CollidersPerLevel = 3000;
    static constexpr long JointsPerLevel = 1000;
    static constexpr long DropsPerLevel = 5000;
    static constexpr long GunnersPerLevel = 24;
    // Pairs of colliders in contact at once in one physics world (shipped levels: under 100).
    static constexpr long ContactPairs = 4000;
    // Rays one gunner casts a frame to draw its sight, and how far it sees.
    static constexpr int SightRaysPerGunner = 256;
    static constexpr float SightRadius = 100;
    // The size of any number of a content field, whatever its own range.
    static constexpr double ContentNumber = 1e6;
    // The size of an object's position on any axis, in metres from the origin.
    static constexpr float WorldExtent = 10000;
    // An object's scale on any axis.
    static constexpr float ObjectScale = 1000;
};

} // namespace engine
