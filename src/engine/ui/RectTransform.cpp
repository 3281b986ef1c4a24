/*
 * Turns anchors, pivot and size into Transform positions and screen rectangles. Sync first brings
 * the ancestors up to date through SyncAbove, then LayoutIn places this element in the nearest
 * frame that FrameOf finds. Sizes are computed by walking up the hierarchy, while ScreenRect also
 * reads the Transform's world position and scale, so it syncs first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine::ui {

namespace {

// The rectangle that an object's children are laid out in, in canvas units.
struct Frame {
    Vec2 Size{0};
    Vec2 Pivot{0};
};

Canvas* RootCanvasOn(const SceneObject& object)
{
    Canvas* canvas = object.GetBehaviour<Canvas>();
    return canvas && canvas->IsRoot() ? canvas : nullptr;
}

Frame FrameOf(const Transform* parent, const SceneObject& child)
{
    for (const Transform* t = parent; t; t = t->Parent()) {
        const SceneObject& o = t->GetSceneObject();
        if (Canvas* canvas = RootCanvasOn(o))
            return {canvas->Size(), {0.5f, 0.5f}};
        if (auto* rect = o.GetBehaviour<RectTransform>())
            return {rect->Size(), rect->Pivot};
        // A plain object passes its parent's rectangle through.
    }
    // Not under any canvas: the screen in pixels, origin at the bottom-left.
    return {Canvas::ScreenSize(child.GetScene()), {0, 0}};
}

void SyncAbove(Transform* parent)
{
    // Only the nearest layout ancestor is asked; its own Sync climbs further, so the outermost
    // rectangle is placed first.
    for (Transform* t = parent; t; t = t->Parent()) {
        SceneObject& o = t->GetSceneObject();
        if (Canvas* canvas = RootCanvasOn(o))
            return canvas->Sync();
        if (auto* rect = o.GetBehaviour<RectTransform>())
            return rect->Sync();
    }
}

} // namespace

Rect RectTransform::PlaceAtPivot(const Transform& t, Vec2 size, Vec2 pivot)
{
    return PlaceAtPivot(t.Position(), glm::abs(t.LossyScale()), size, pivot);
}

Rect RectTransform::PlaceAtPivot(const Vec3& position, const Vec3& scale, Vec2 size, Vec2 pivot)
{
    // The position is the pivot point: size 100x40 at scale 2, pivot 0.5 and position (300, 200)
    // gives 200x80 pixels from (200, 160).
    const Vec2 pixels = size * Vec2(scale);
    return {Vec2(position) - pivot * pixels, pixels};
}

Vec2 RectTransform::AnchoredPosition()
{
    if (_synced)
        Sync(); // fold any Transform move made since the last layout
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    _anchoredPosition = position;
    _positionSet = true;
}

void RectTransform::StretchOverParent()
{
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Pivot = {0.5f, 0.5f};
    SizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::AnchorAt(Vec2 point, Vec2 size)
{
    // Using the point as pivot too keeps the element inside the corner: (1, 1) puts its top-right
    // corner on the parent's, before the anchored position is added.
    AnchorMin = AnchorMax = Pivot = point;
    SizeDelta = size;
}

Vec2 RectTransform::Size() const
{
    const SceneObject& self = GetSceneObject();
    if (Canvas* canvas = RootCanvasOn(self))
        return canvas->Size();
    const Frame parent = FrameOf(GetTransform().Parent(), self);
    return parent.Size * (AnchorMax - AnchorMin) + SizeDelta;
}

void RectTransform::Sync()
{
    SceneObject& self = GetSceneObject();
    if (Canvas* canvas = RootCanvasOn(self))
        return canvas->Sync(); // a root canvas drives its own rectangle
    Transform& t = self.GetTransform();
    SyncAbove(t.Parent());
    const Frame parent = FrameOf(t.Parent(), self);
    LayoutIn(parent.Size, parent.Pivot);
}

Vec2 RectTransform::LayoutIn(Vec2 parentSize, Vec2 parentPivot)
{
    Transform& t = GetTransform();
    // Local positions are measured from the parent's pivot: a 400x200 parent with pivot 0.5 has
    // its bottom-left at (-200, -100), so anchors at (1, 1) give reference (200, 100).
    const Vec2 origin = -parentPivot * parentSize;
    const Vec2 anchorLow = origin + AnchorMin * parentSize;
    const Vec2 anchorHigh = origin + AnchorMax * parentSize;
    const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * Pivot;
    const Vec3 local = t.LocalPosition();
    // A position set explicitly wins over any Transform move. Otherwise a move since the last
    // layout becomes an offset: x written as 190 and found at 195 adds 5. Before the first layout
    // a non-zero local position is adopted where it stands, while zero leaves the anchored
    // position alone.
    if (!_positionSet) {
        if (_synced)
            _anchoredPosition += Vec2(local) - _written;
        else if (local.x != 0 || local.y != 0)
            _anchoredPosition = Vec2(local) - reference;
    }
    const Vec2 target = reference + _anchoredPosition;
    if (target != Vec2(local))
        t.SetLocalPosition({target, local.z});
    _written = target;
    _synced = true;
    _positionSet = false;
    return parentSize * (AnchorMax - AnchorMin) + SizeDelta;
}

Rect RectTransform::ScreenRect()
{
    Sync();
    if (Canvas* canvas = RootCanvasOn(GetSceneObject()))
        return canvas->ScreenRect();
    return PlaceAtPivot(GetTransform(), Size(), Pivot);
}

Rect RectTransform::ScreenRectOf(SceneObject& object)
{
    if (Canvas* canvas = RootCanvasOn(object))
        return canvas->ScreenRect();
    if (auto* rect = object.GetBehaviour<RectTransform>())
        return rect->ScreenRect();
    // A plain object takes the size and pivot of the nearest frame above, but its own Transform's
    // position and scale.
    Transform& t = object.GetTransform();
    SyncAbove(t.Parent());
    const Frame frame = FrameOf(t.Parent(), object);
    return PlaceAtPivot(t, frame.Size, frame.Pivot);
}

} // namespace engine::ui
