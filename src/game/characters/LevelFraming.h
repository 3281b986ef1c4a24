#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"

namespace engine {
class SceneObject;
}

namespace Modules::CameraUtils {

// On a virtual camera of the side view: stands it back along -z just far enough that the
// play area (Size, centred on Center in the plane z = 0) fits the part of the main
// camera's picture between the HUD's top and bottom bars, and centres it there, whatever
// the window's shape, from a portrait phone to an ultra-wide desktop window. The level
// spawner sets the area to each level's content (FitContent), so a narrow level fills a
// portrait screen as far as its width allows.
class LevelFraming : public engine::Behaviour {
public:
    engine::Vec3 Center{0, 4, 0};
    engine::Vec2 Size{20, 12}; // world units
    float Margin = 1.05f;      // a little air around the area
    // The HUD bars in the HUD canvas's reference pixels, and that canvas's scaling.
    float TopBar = 0;
    float BottomBar = 0;
    engine::Vec2 HudReference{1080, 1920};
    float HudMatch = 0.5f;

    // A close-up blended over the framing at run time (not authored): at FocusWeight 1 the
    // camera stands FocusCloseness of the framed distance in front of FocusPoint.
    engine::Vec3 FocusPoint{0};
    float FocusWeight = 0;
    static constexpr float FocusCloseness = 0.45f;

    struct Placement {
        float Distance; // in front of the area
        float Lift;     // of the camera above Center, to centre the area between the bars
    };
    // Where the camera stands for this field of view and screen.
    Placement Place(float verticalFovDegrees, engine::Vec2 screen) const;
    // The distance with no HUD bars (kept for callers that know only the aspect).
    float Distance(float verticalFovDegrees, float aspect) const;

    // Frames a level by what it holds: Center and Size become the bounds of the meshes under
    // `level` (ground slabs and backdrops, wider or taller than LargestPiece, only frame
    // themselves where the rest reaches), padded by ContentPadding and never below MinSize.
    // A level with no such mesh keeps the authored area.
    static constexpr float LargestPiece = 12.0f;
    static constexpr float ContentPadding = 0.5f;
    engine::Vec2 MinSize{12, 7};
    void FitContent(const engine::SceneObject& level);

    void OnAfterUpdate() override;

    static void Describe(engine::SchemaBuilder<LevelFraming>& s);
};

} // namespace Modules::CameraUtils
