#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"

namespace Modules::CameraUtils {

// On a virtual camera of the side view: stands it back along -z just far enough that the
// play area (Size, centred on Center in the plane z = 0) fits the main camera's picture,
// whatever the window's shape, from a portrait phone to a wide desktop window.
class LevelFraming : public engine::Behaviour {
public:
    engine::Vec3 Center{0, 4, 0};
    engine::Vec2 Size{20, 12}; // world units
    float Margin = 1.05f;      // a little air around the area

    // How far in front of the area the camera stands for this field of view and aspect.
    float Distance(float verticalFovDegrees, float aspect) const;

    void OnAfterUpdate() override;

    static void Describe(engine::SchemaBuilder<LevelFraming>& s);
};

} // namespace Modules::CameraUtils
