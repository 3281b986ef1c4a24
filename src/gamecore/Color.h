#pragma once

#include <fmt/format.h>

#include <string>

namespace GameCore::Variables {

// The value of a colour variable: four floats, same layout and defaults as the engine's colour.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline std::string ToText(const Color& color)
{
    return fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

} // namespace GameCore::Variables
