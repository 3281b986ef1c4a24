#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {
class Scene;
}

namespace engine {
template <class T> class SchemaBuilder;
}

namespace engine::ui {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit = ConstantScale pixels
    ScaleWithScreenSize, // the reference resolution is fitted to the screen
    ScaleToFit,          // the whole reference resolution shows, centred (a full-screen card)
};

// A screen-space canvas: the root of a UI hierarchy, drawn over the 3D view. Its enabled
// flag shows or hides everything under it (canvases nested in it included); pointer
// events reach its controls only through an enabled GraphicRaycaster on the same object.
// A root canvas (no canvas above it) covers the whole screen; its Transform is placed at the
// screen's centre and scaled by ScaleFactor(), so its descendants' world positions are
// pixels. A nested canvas is laid out by its RectTransform like any element and shares the
// root's scale; SortOrder counts on root canvases only.
class Canvas : public Behaviour {
public:
    // Root canvases draw in ascending order (higher on top); equal orders draw in
    // hierarchy order.
    int SortOrder = 0;
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // The resolution the UI is authored for, and how to fit it: 0 matches the width, 1 the
    // height, 0.5 a balance of both (logarithmic), so a screen reads at phone and desktop sizes.
    Vec2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0.5f;
    float ConstantScale = 1;

    bool IsRoot() const;
    Canvas& RootCanvas();
    // Pixels per canvas unit.
    float ScaleFactor() const;
    // Size in canvas units.
    Vec2 Size() const;
    Rect ScreenRect();
    // Places a root canvas's Transform for the current screen size.
    void Sync();

    static float ComputeScale(CanvasScaleMode mode, Vec2 reference, float match, float constant, Vec2 screen);
    // The screen size in pixels that the UI of `scene` is laid out for.
    static Vec2 ScreenSize(const Scene& scene);
    // Every canvas whose OnEnabled has run and that is not disabled since, any scene.
    static const std::vector<Canvas*>& EnabledCanvases();
    // Changes whenever a canvas joins or leaves EnabledCanvases.
    static uint64_t EnabledCanvasesVersion();

    static void Describe(SchemaBuilder<Canvas>& s);
    ~Canvas() override;
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine::ui
