#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 32 named physics layers, which layer pairs collide, and which layers rays skip by
// default. Loaded from assets/config/physics.json:
//   { "layers": ["Default", "TransparentFX", ...],   // up to 32 names, index = layer; "" unnamed
//     "ignoreRaycast": ["Ignore Raycast"],           // left out of the default ray mask
//     "ignore": [["CutRope", "Player"], ...] }       // pairs that pass through each other
// Every pair not listed under "ignore" collides.
class PhysicsLayers {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    // Built-in defaults: "Default", "TransparentFX", "Ignore Raycast"; everything collides;
    // rays skip layer 2.
    PhysicsLayers();

    // Parses the JSON text; every problem becomes one line "<source>: <json pointer>: <what>"
    // in `problems`, and the offending entry is skipped (defaults stay where nothing valid was given).
    static PhysicsLayers Parse(std::string_view json, std::string_view source, std::vector<std::string>& problems);
    // Reads and parses a file, writing each problem to the log as a warning. A missing or
    // unreadable file gives the built-in defaults.
    static PhysicsLayers Load(const std::filesystem::path& file);

    const std::string& Name(int layer) const;
    // Layer index of a name, or -1.
    int NameToLayer(std::string_view name) const;
    // Mask of the named layers; unknown names are ignored.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    // Layers that layer `layer` collides with.
    uint32_t CollisionMask(int layer) const;
    // Every layer except those marked to ignore rays.
    uint32_t DefaultRaycastMask() const { return _defaultRaycastMask; }

private:
    std::array<std::string, Count> _names;
    std::array<uint32_t, Count> _masks;
    uint32_t _defaultRaycastMask;
};

} // namespace engine
