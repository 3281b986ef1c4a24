/*
 * Keeps the layer names, the matrix of which layers collide and the default raycast mask, and
 * reads them from JSON settings. Each layer has a row of bits in _masks, and SetCollides writes
 * both rows of a pair so the matrix stays symmetric. Load reads the file and hands its text to
 * Parse, which starts from the built-in layers and applies what it can, collecting problems
 * instead of stopping at a bad entry.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>


namespace engine {

namespace {
// Guards both the array index and the bit shift, so callers may pass any int.
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsLayers::Count; }
} // namespace

PhysicsLayers::PhysicsLayers()
{
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _masks.fill(AllLayers);
    // Layer 2 is left out of default raycasts by clearing its bit, 1 << 2 = 4.
    _defaultRaycastMask = AllLayers & ~(1u << 2);
}

const std::string& PhysicsLayers::Name(int layer) const
{
    // The result is a reference, so an invalid layer needs an empty string that outlives the call.
    static const std::string none;
    return ValidLayer(layer) ? _names[size_t(layer)] : none;
}

int PhysicsLayers::NameToLayer(std::string_view name) const
{
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < Count; ++i)
        if (_names[size_t(i)] == name)
            return i;
    return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const
{
    // Unknown names add nothing and are not reported. With the built-in names, "Default" and
    // "Ignore Raycast" give 1 | 4 = 5.
    uint32_t mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

bool PhysicsLayers::Collides(int a, int b) const
{
    // Reading one row is enough because both rows of a pair are always changed together.
    return ValidLayer(a) && ValidLayer(b) && (_masks[size_t(a)] & (1u << b)) != 0;
}

void PhysicsLayers::SetCollides(int a, int b, bool collide)
{
    if (!ValidLayer(a) || !ValidLayer(b))
        return;
    if (collide) {
        _masks[size_t(a)] |= 1u << b;
        _masks[size_t(b)] |= 1u << a;
    } else {
        _masks[size_t(a)] &= ~(1u << b);
        _masks[size_t(b)] &= ~(1u << a);
    }
}

uint32_t PhysicsLayers::CollisionMask(int layer) const { return ValidLayer(layer) ? _masks[size_t(layer)] : 0; }

PhysicsLayers PhysicsLayers::Parse(std::string_view text, std::string_view source, std::vector<std::string>& problems)
{
    PhysicsLayers layers;
    auto problem = [&](std::string_view pointer, std::string_view what) {
        problems.push_back(fmt::format("{}: {}: {}", source, pointer.empty() ? "/" : pointer, what));
    };

    nlohmann::json doc;
    std::string whyNot;
    if (!JsonFile::Parse(text, doc, whyNot)) {
        problem("", whyNot);
        return layers;
    }
    if (!doc.is_object()) {
        problem("", "expected an object");
        return layers;
    }
    for (auto& [key, value] : doc.items())
        if (key != "layers" && key != "ignoreRaycast" && key != "ignore")
            problem("/" + key, "unknown key");

    // Names must be read first, because the two lists below look their layers up by name.
    if (auto it = doc.find("layers"); it != doc.end()) {
        if (!it->is_array()) {
            problem("/layers", "expected an array of layer names");
        } else {
            if (it->size() > size_t(Count))
                problem("/layers", fmt::format("{} names given, at most {} layers exist; the rest are ignored", it->size(), Count));
            // The given names replace the built-in ones entirely. A rejected entry leaves its slot
            // unnamed without shifting the rest: after "Default", "Default", "Water", slot 1 is
            // empty and "Water" is layer 2.
            std::array<std::string, Count> names{};
            for (size_t i = 0; i < it->size() && i < size_t(Count); ++i) {
                const auto& entry = (*it)[i];
                std::string pointer = fmt::format("/layers/{}", i);
                if (!entry.is_string()) {
                    problem(pointer, "expected a string");
                    continue;
                }
                auto name = entry.get<std::string>();
                bool duplicate = false;
                // Only earlier slots are compared, so the first use of a name wins; empty names
                // may repeat.
                for (size_t j = 0; j < i && !name.empty(); ++j)
                    duplicate |= names[j] == name;
                if (duplicate) {
                    problem(pointer, fmt::format("layer name \"{}\" is used twice", name));
                    continue;
                }
                names[i] = std::move(name);
            }
            layers._names = std::move(names);
        }
    }

    auto layerOf = [&](const nlohmann::json& entry, const std::string& pointer) -> int {
        if (!entry.is_string()) {
            problem(pointer, "expected a layer name");
            return -1;
        }
        int layer = layers.NameToLayer(entry.get<std::string>());
        if (layer < 0)
            problem(pointer, fmt::format("unknown layer \"{}\"", entry.get<std::string>()));
        return layer;
    };

    if (auto it = doc.find("ignoreRaycast"); it != doc.end()) {
        if (!it->is_array()) {
            problem("/ignoreRaycast", "expected an array of layer names");
        } else {
            // A given list replaces the built-in exclusion of layer 2, so an empty array excludes
            // nothing, while a missing key keeps it.
            layers._defaultRaycastMask = AllLayers;
            for (size_t i = 0; i < it->size(); ++i)
                if (int layer = layerOf((*it)[i], fmt::format("/ignoreRaycast/{}", i)); layer >= 0)
                    layers._defaultRaycastMask &= ~(1u << layer);
        }
    }

    if (auto it = doc.find("ignore"); it != doc.end()) {
        if (!it->is_array()) {
            problem("/ignore", "expected an array of [layer, layer] pairs");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& pair = (*it)[i];
                std::string pointer = fmt::format("/ignore/{}", i);
                if (!pair.is_array() || pair.size() != 2) {
                    problem(pointer, "expected a pair [layer, layer]");
                    continue;
                }
                // Both names are looked up before either is tested, so a pair with two unknown
                // layers reports both.
                int a = layerOf(pair[0], pointer + "/0");
                int b = layerOf(pair[1], pointer + "/1");
                if (a >= 0 && b >= 0)
                    layers.SetCollides(a, b, false);
            }
        }
    }
    return layers;
}

PhysicsLayers PhysicsLayers::Load(const std::filesystem::path& file)
{
    std::string whyNot;
    auto text = JsonFile::ReadText(file, whyNot);
    if (!text) {
        Log::Warningf("{}: cannot read the physics layer settings ({}); using the built-in layers", file.string(),
                      whyNot);
        return {};
    }
    // Problems in the content are logged one by one and the usable settings are kept; only an
    // unreadable file or text that is not a JSON object gives the plain built-in layers.
    std::vector<std::string> problems;
    PhysicsLayers layers = Parse(*text, file.string(), problems);
    for (const auto& line : problems)
        Log::Warning(line);
    return layers;
}

} // namespace engine
