/*
 * Converts the graphics quality to and from text; parsing is case-sensitive and yields nothing for
 * words other than "low" and "high".
 */
#include "engine/graphics/GraphicsSettings.h"

namespace engine {

std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view text)
{
    if (text == "low")
        return GraphicsQuality::Low;
    if (text == "high")
        return GraphicsQuality::High;
    return std::nullopt;
}

std::string_view GraphicsQualityName(GraphicsQuality quality)
{
    return quality == GraphicsQuality::Low ? "low" : "high";
}

} // namespace engine
