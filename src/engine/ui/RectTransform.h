#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace engine::ui {

// The rectangle of a UI element inside its parent's rectangle, in canvas units (reference
// pixels; the root canvas scales them to screen pixels). Sits beside the object's Transform:
//   anchors: where the element's corners hang in the parent, as fractions (0..1) of it;
//   size:    parent span between the anchors + SizeDelta;
//   pivot:   the point of the element (fractions of its own size) that AnchoredPosition
//            places, relative to the anchors' reference point.
// The layout writes the pivot's place into the Transform's local position, so world
// positions of UI objects are screen pixels and tweens and SetPosition move UI elements:
// a Transform move is folded back into AnchoredPosition at the next layout. Before the
// first layout a non-zero local position set on the Transform wins over AnchoredPosition.
// Rotation is ignored; the Transform's scale scales the element about its pivot.
class RectTransform : public Behaviour {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 SizeDelta{100, 100};

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);

    // Anchors over the whole parent, pivot in the centre, no offsets: covers the parent.
    void StretchOverParent();
    // Anchors and pivot at one point of the parent (0..1 fractions), size fixed.
    void AnchorAt(Vec2 point, Vec2 size);

    // Size in canvas units (needs only the ancestors' rectangles, never writes anything).
    Vec2 Size() const;
    // Rectangle on the screen in pixels, after bringing this element and its ancestors up
    // to date.
    Rect ScreenRect();
    // Writes the layout of this element (and first of its ancestors) into the Transform.
    void Sync();
    // Lays out this element alone in a parent rectangle of `parentSize` canvas units with
    // pivot `parentPivot` (the parent already up to date); returns the element's size. The
    // UI traversal goes top-down with it.
    Vec2 LayoutIn(Vec2 parentSize, Vec2 parentPivot);

    // Screen rectangle of any object under a canvas: its RectTransform's, a root canvas's
    // (the whole screen), or, for a plain object, its parent's rectangle placed at its own
    // position.
    static Rect ScreenRectOf(SceneObject& object);
    // Screen rectangle of `size` canvas units whose `pivot` sits at the transform's
    // position, scaled by its lossy scale.
    static Rect PlaceAtPivot(const Transform& t, Vec2 size, Vec2 pivot);
    // The same from the transform's position and the size of its lossy scale, for callers
    // that need the scale too (it is not cheap).
    static Rect PlaceAtPivot(const Vec3& position, const Vec3& scale, Vec2 size, Vec2 pivot);

    static void Describe(SchemaBuilder<RectTransform>& s);
private:
    Vec2 _anchoredPosition{0};
    Vec2 _written{0};       // local position that the last layout wrote
    bool _synced = false;
    bool _positionSet = false; // AnchoredPosition set through the setter since the last layout
};

} // namespace engine::ui
