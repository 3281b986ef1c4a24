#pragma once

#include "engine/Color.h"
#include "engine/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Surface look shared by every renderer that uses it: a colour, named float
// parameters ("glossiness", "emission", ...) and an unlit flag. Changing a material
// changes all of its renderers at once.
class Material : public Object {
public:
    Color Colour = Color::White();
    // Drawn in its flat colour, without lighting (lava glow, UI-like props).
    bool Unlit = false;

    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

private:
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace engine
