#pragma once

#include "engine/math/Color.h"
#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {


// How a lit surface turns light into colour: a soft wrapped diffuse, or two flat tones.
enum class ShadingModel { Smooth = 0, Toon = 1 };
// A pattern the mesh shader draws over the colour, in world units on the object's faces.
enum class SurfacePattern { None = 0, Wood = 1, Stone = 2, Straw = 3, Grass = 4, Steel = 5, Lava = 6 };

EnumNames<ShadingModel> DescribeEnum(ShadingModel);
EnumNames<SurfacePattern> DescribeEnum(SurfacePattern);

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
    ShadingModel Shading = ShadingModel::Smooth;
    SurfacePattern Pattern = SurfacePattern::None;
    // Fresnel light in the sky's colour at the silhouette (0: none); lifts characters off
    // the backdrop.
    float Rim = 0.3f;
    // Light of its own, as a share of the colour (lava, the bomb's spark); 0 for none.
    float Emission = 0.0f;

    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    static void Describe(SchemaBuilder<Material>& s);

private:
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace engine
