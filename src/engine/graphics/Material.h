#pragma once

#include "engine/math/Color.h"
#include "engine/content/ConfigAsset.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

template <class T>
class SchemaBuilder;

// Surface look shared by every renderer that uses it: a colour, named float
// parameters ("glossiness", "emission", ...) and an unlit flag. A configuration asset
// ({"type": "Material", "Color": [1, 0, 0], "Floats": {"emission": 0.5}} in
// assets/materials/), so every blueprint naming "materials/red.json" gets the same
// instance and recolouring it recolours all of them.
class Material : public ConfigAsset {
public:
    Color Colour = Color::White();
    // Drawn in its flat colour, without lighting (lava glow, UI-like props).
    bool Unlit = false;

    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    static void Describe(SchemaBuilder<Material>& s);

private:
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace engine
