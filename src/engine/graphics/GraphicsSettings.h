#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How much the renderer spends on a frame. Low draws as the first releases did (one light,
// no shadow map, no edge filter, a cheaper backdrop) for weak devices; High adds the
// shadow map, the edge filter and the full, moving backdrop.
enum class GraphicsQuality { Low = 0, High = 1 };

std::optional<GraphicsQuality> ParseGraphicsQuality(std::string_view text);
std::string_view GraphicsQualityName(GraphicsQuality quality);

// The engine service the renderer reads every frame; the settings panel and --quality
// change it. Absent: High.
struct GraphicsSettings {
    GraphicsQuality Quality = GraphicsQuality::High;
    // Preference holding the player's choice: 0 low, 1 high.
    static constexpr const char* QualityKey = "graphics_quality";
};

} // namespace engine
