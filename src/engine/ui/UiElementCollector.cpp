/*
 * Turns a scene's enabled root canvases into one flat, back-to-front list of elements. Collect
 * first checks whether the stored canvas order still holds and rebuilds it if not, then walks each
 * root depth-first. The walk hands size, pivot and the raycast state down by value, so a branch
 * cannot affect its siblings. Layout and control visuals are brought up to date on the way, before
 * the elements that depend on them are written.
 */
#include "engine/ui/UiElementCollector.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviourKind.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {

// The first raycaster on the object decides, even when it is switched off; without one the state
// from above carries on.
bool RaycasterOn(const SceneObject& canvasObject, bool inherited)
{
    for (const auto& b : canvasObject.Behaviours())
        if (UiKindOf(*b) & UiKind::Raycaster)
            return b->IsActiveAndEnabled();
    return inherited;
}

// Walks a root canvas's hierarchy top-down, laying out each rectangle in its parent's
// (so the whole pass is linear in the number of objects).
class Collector {
public:
    Collector(std::vector<UiElement>& out, bool everyObject) : _out(out), _everyObject(everyObject) {}

    void VisitRoot(Canvas& root)
    {
        root.Sync();
        SceneObject& object = root.GetSceneObject();
        _root = &root;
        // A root starts from false, so without a raycaster nothing under it is reachable unless a
        // nested canvas has its own.
        Visit(object, RaycasterOn(object, false), root.Size(), {0.5f, 0.5f}, true);
    }

private:
    void Visit(SceneObject& object, bool raycast, Vec2 parentSize, Vec2 parentPivot, bool isRoot)
    {
        if (!object.ActiveInHierarchy() || object.IsDestroying())
            return;
        RectTransform* rect = nullptr;
        bool handler = false;
        for (const auto& b : object.Behaviours()) {
            const uint8_t kind = UiKindOf(*b);
            // A nested canvas that is disabled ends the visit here, before this object or its
            // children are listed. The root is exempt because OrderRoots has already checked it.
            if ((kind & UiKind::Canvas) && !isRoot) {
                if (!b->Enabled())
                    return;
                raycast = RaycasterOn(object, raycast);
            }
            if ((kind & UiKind::Rect) && !rect)
                rect = static_cast<RectTransform*>(b.get());
            // Visuals are refreshed in this first pass so that the second one, which lists the
            // graphics, sees their new state.
            if ((kind & UiKind::Control) && b->IsActiveAndEnabled())
                static_cast<Selectable*>(b.get())->RefreshVisuals();
            if ((kind & UiKind::Handler) && b->IsActiveAndEnabled())
                handler = true;
        }

        // This object's rectangle, which is also the frame of its children.
        Vec2 size = parentSize, pivot = parentPivot;
        // An object without a RectTransform passes its parent's size and pivot through to its
        // children.
        if (isRoot) {
            size = _root->Size();
        } else if (rect) {
            size = rect->LayoutIn(parentSize, parentPivot);
            pivot = rect->Pivot;
        }

        bool listed = false;
        std::optional<Rect> area;
        float ppu = 1;
        // The area is worked out at most once per object, and only if something is listed. It
        // reads the transform, so it has to come after LayoutIn.
        auto add = [&](Graphic* graphic, bool hit) {
            if (!area) {
                const Transform& t = object.GetTransform();
                const Vec3 scale = glm::abs(t.LossyScale());
                area = isRoot ? _root->ScreenRect() : RectTransform::PlaceAtPivot(t.Position(), scale, size, pivot);
                ppu = scale.y;
            }
            _out.push_back({&object, graphic, _root, *area, ppu, raycast, hit});
            listed = true;
        };
        for (const auto& b : object.Behaviours())
            if ((UiKindOf(*b) & UiKind::Graphic) && b->IsActiveAndEnabled()) {
                auto* graphic = static_cast<Graphic*>(b.get());
                add(graphic, raycast && graphic->RaycastTarget());
            }
        // Only an object with no listed graphic gets this entry. One whose graphic is not a
        // raycast target stays unhittable itself, even with an enabled handler.
        if (!listed && handler)
            add(nullptr, raycast); // a control without a graphic is hit over its rectangle
        if (!listed && _everyObject)
            add(nullptr, false);

        // Children follow their parent's own entries, which puts them in front of it.
        for (Transform* child : object.GetTransform().Children())
            Visit(child->GetSceneObject(), raycast, size, pivot, false);
    }

    std::vector<UiElement>& _out;
    bool _everyObject;
    Canvas* _root = nullptr;
};

// Sibling indices from the scene root down into `path`; lexicographic order = hierarchy order.
void HierarchyPath(const SceneObject& object, std::vector<int>& path)
{
    // The third child of the second top-level object pushes 2, then 1, and is reversed to {1, 2}.
    // That sorts after its parent {1} and before the next top-level object {2}.
    path.clear();
    const Transform* t = &object.GetTransform();
    for (; t->Parent(); t = t->Parent())
        path.push_back(t->SiblingIndex());
    path.push_back(t->SiblingIndex());
    std::reverse(path.begin(), path.end());
}

} // namespace

const std::vector<UiElement>& UiElementCollector::Collect(Scene& scene, bool everyObject)
{
    if (!RootsCurrent(scene))
        OrderRoots(scene);
    // Clearing keeps the capacity but ends the validity of what the previous call returned.
    _elements.clear();
    Collector collector(_elements, everyObject);
    for (size_t i = 0; i < _rootCount; ++i)
        collector.VisitRoot(*_roots[i].RootCanvas);
    return _elements;
}

bool UiElementCollector::RootsCurrent(const Scene& scene) const
{
    // The versions are compared first, so the stored canvas pointers are followed only while
    // scene, hierarchy and canvas set all match.
    if (_scene != &scene || _hierarchyVersion != scene.HierarchyVersion() ||
        _canvasesVersion != Canvas::EnabledCanvasesVersion())
        return false;
    // SortOrder is a plain field that can be written directly, so it is compared with the value
    // used for the last sort.
    for (size_t i = 0; i < _rootCount; ++i)
        if (_roots[i].RootCanvas->SortOrder != _roots[i].SortOrder)
            return false;
    return true;
}

void UiElementCollector::OrderRoots(Scene& scene)
{
    _scene = &scene;
    _hierarchyVersion = scene.HierarchyVersion();
    _canvasesVersion = Canvas::EnabledCanvasesVersion();
    // Slots and their paths are reused: a hierarchy that changes every frame (arrows come
    // and go) orders its canvases without allocating.
    size_t count = 0;
    int listed = 0;
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        // Counted before the filter, so it is the place in the whole enabled list and differs for
        // each root.
        const int order = listed++;
        if (&canvas->GetSceneObject().GetScene() != &scene || !canvas->IsActiveAndEnabled() || !canvas->IsRoot())
            continue;
        if (count == _roots.size())
            _roots.emplace_back();
        Root& root = _roots[count++];
        root.RootCanvas = canvas;
        root.SortOrder = canvas->SortOrder;
        root.Listed = order;
        HierarchyPath(canvas->GetSceneObject(), root.Path);
    }
    // The vector does not shrink: slots past the count hold leftovers, and both the sort and the
    // readers stop at the count.
    _rootCount = count;
    // Sort order outranks position: order 0 at path {3} is drawn before order 1 at path {0}.
    // Canvases on the same object have equal paths, and since std::sort is not stable, Listed
    // settles their order.
    std::sort(_roots.begin(), _roots.begin() + std::ptrdiff_t(count), [](const Root& a, const Root& b) {
        if (a.SortOrder != b.SortOrder)
            return a.SortOrder < b.SortOrder;
        if (a.Path != b.Path)
            return a.Path < b.Path;
        return a.Listed < b.Listed;
    });
}

} // namespace engine::ui
