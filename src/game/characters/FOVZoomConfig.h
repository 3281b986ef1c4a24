/*
 * Holds the settings of a field-of-view zoom, together with the enum that selects its mode and the
 * names that enum has in content.
 */
#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"

#include <cstdint>

namespace Modules::CameraUtils {

// The values are written out, so reordering the entries does not change the stored numbers.
enum class FOVZoomMode : int32_t { LinearZoom = 0, InterpolatedZoom = 1 };

inline engine::EnumNames<FOVZoomMode> DescribeEnum(FOVZoomMode)
{
    // A new mode needs its pair here to have a name.
    return {{FOVZoomMode::LinearZoom, "LinearZoom"}, {FOVZoomMode::InterpolatedZoom, "InterpolatedZoom"}};
}

// Tuning for a field-of-view zoom. Authored content only: no system zooms yet.
class FOVZoomConfig : public engine::ConfigAsset {
public:
    float DefaultFOV = 60;
    float TargetFOV = 50;
    float ChangeSpeed = 1;
    float NormalizeSpeed = 1;
    FOVZoomMode ZoomMode = FOVZoomMode::LinearZoom;

    static void Describe(engine::SchemaBuilder<FOVZoomConfig>& s)
    {
        // A perspective view needs an angle strictly between 0 and 180 degrees, hence 1 to 179.
        s.Field("DefaultFOV", &FOVZoomConfig::DefaultFOV).Range(1, 179)
            .Field("TargetFOV", &FOVZoomConfig::TargetFOV).Range(1, 179)
            .Field("ChangeSpeed", &FOVZoomConfig::ChangeSpeed).Min(0)
            .Field("NormalizeSpeed", &FOVZoomConfig::NormalizeSpeed).Min(0)
            .Field("ZoomMode", &FOVZoomConfig::ZoomMode);
    }
};

} // namespace Modules::CameraUtils
