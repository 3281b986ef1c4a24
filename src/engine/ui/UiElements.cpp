#include "engine/ui/UiElements.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace engine::ui {

namespace {

// What a behaviour is, as far as the UI traversal cares; worked out once per dynamic type,
// since dynamic casts over every behaviour of every UI object each frame add up.
enum Kind : uint8_t {
    IsCanvas = 1,
    IsRaycaster = 2,
    IsRect = 4,
    IsGraphic = 8,
    IsControl = 16,
    IsHandler = 32,
};

uint8_t KindOf(const Behaviour& b)
{
    static std::unordered_map<const std::type_info*, uint8_t> kinds;
    const std::type_info* type = &typeid(b);
    if (auto it = kinds.find(type); it != kinds.end())
        return it->second;
    uint8_t kind = 0;
    if (dynamic_cast<const Canvas*>(&b)) kind |= IsCanvas;
    if (dynamic_cast<const GraphicRaycaster*>(&b)) kind |= IsRaycaster;
    if (dynamic_cast<const RectTransform*>(&b)) kind |= IsRect;
    if (dynamic_cast<const Graphic*>(&b)) kind |= IsGraphic;
    if (dynamic_cast<const Selectable*>(&b)) kind |= IsControl;
    if (dynamic_cast<const PointerHandler*>(&b)) kind |= IsHandler;
    kinds.emplace(type, kind);
    return kind;
}

bool RaycasterOn(const SceneObject& canvasObject, bool inherited)
{
    for (const auto& b : canvasObject.Behaviours())
        if (KindOf(*b) & IsRaycaster)
            return b->IsActiveAndEnabled();
    return inherited;
}

bool HasPointerHandler(const SceneObject& object)
{
    for (const auto& b : object.Behaviours())
        if ((KindOf(*b) & IsHandler) && b->IsActiveAndEnabled())
            return true;
    return false;
}

Rect PlaceAtPivot(const Transform& t, Vec2 size, Vec2 pivot)
{
    const Vec3 p = t.Position();
    const Vec2 pixels = size * glm::abs(Vec2(t.LossyScale()));
    return {Vec2(p) - pivot * pixels, pixels};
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
            const uint8_t kind = KindOf(*b);
            if ((kind & IsCanvas) && !isRoot) {
                if (!b->Enabled())
                    return;
                raycast = RaycasterOn(object, raycast);
            }
            if ((kind & IsRect) && !rect)
                rect = static_cast<RectTransform*>(b.get());
            if ((kind & IsControl) && b->IsActiveAndEnabled())
                static_cast<Selectable*>(b.get())->RefreshVisuals();
            if ((kind & IsHandler) && b->IsActiveAndEnabled())
                handler = true;
        }

        // This object's rectangle, which is also the frame of its children.
        Vec2 size = parentSize, pivot = parentPivot;
        if (isRoot) {
            size = _root->Size();
        } else if (rect) {
            size = rect->LayoutIn(parentSize, parentPivot);
            pivot = rect->Pivot;
        }

        bool listed = false;
        std::optional<Rect> area;
        float ppu = 1;
        auto add = [&](Graphic* graphic, bool hit) {
            if (!area) {
                area = isRoot ? _root->ScreenRect() : PlaceAtPivot(object.GetTransform(), size, pivot);
                ppu = std::abs(object.GetTransform().LossyScale().y);
            }
            _out.push_back({&object, graphic, _root, *area, ppu, raycast, hit});
            listed = true;
        };
        for (const auto& b : object.Behaviours())
            if ((KindOf(*b) & IsGraphic) && b->IsActiveAndEnabled()) {
                auto* graphic = static_cast<Graphic*>(b.get());
                add(graphic, raycast && graphic->RaycastTarget());
            }
        if (!listed && handler)
            add(nullptr, raycast); // a control without a graphic is hit over its rectangle
        if (!listed && _everyObject)
            add(nullptr, false);

        for (Transform* child : object.GetTransform().Children())
            Visit(child->GetSceneObject(), raycast, size, pivot, false);
    }

    std::vector<UiElement>& _out;
    bool _everyObject;
    Canvas* _root = nullptr;
};

// Sibling indices from the scene root down; lexicographic order = hierarchy order.
std::vector<int> HierarchyPath(const SceneObject& object, const std::unordered_map<const SceneObject*, int>& rootIndex)
{
    std::vector<int> path;
    const Transform* t = &object.GetTransform();
    for (; t->Parent(); t = t->Parent())
        path.push_back(t->SiblingIndex());
    const auto it = rootIndex.find(&t->GetSceneObject());
    path.push_back(it != rootIndex.end() ? it->second : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

std::vector<UiElement> CollectUiElements(Scene& scene, bool everyObject)
{
    struct RootEntry {
        Canvas* Root;
        std::vector<int> Path;
    };
    std::vector<RootEntry> roots;
    std::unordered_map<const SceneObject*, int> rootIndex;
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        if (&canvas->GetSceneObject().GetScene() != &scene || !canvas->IsActiveAndEnabled() || !canvas->IsRoot())
            continue;
        if (rootIndex.empty()) {
            const std::vector<SceneObject*> sceneRoots = scene.Roots();
            for (size_t i = 0; i < sceneRoots.size(); ++i)
                rootIndex.emplace(sceneRoots[i], int(i));
        }
        roots.push_back({canvas, HierarchyPath(canvas->GetSceneObject(), rootIndex)});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const RootEntry& a, const RootEntry& b) {
        if (a.Root->SortOrder != b.Root->SortOrder)
            return a.Root->SortOrder < b.Root->SortOrder;
        return a.Path < b.Path;
    });

    std::vector<UiElement> elements;
    Collector collector(elements, everyObject);
    for (const RootEntry& root : roots)
        collector.VisitRoot(*root.Root);
    return elements;
}

const UiElement* HitTest(const std::vector<UiElement>& elements, Vec2 pixels)
{
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->Raycast && it->Area.Contains(pixels))
            return &*it;
    return nullptr;
}

SceneObject& PointerTarget(SceneObject& hit, const SceneObject* stop)
{
    for (Transform* t = &hit.GetTransform(); t; t = t->Parent()) {
        SceneObject& object = t->GetSceneObject();
        if (HasPointerHandler(object))
            return object;
        if (&object == stop)
            break;
    }
    return hit;
}

std::optional<Vec2> FindControlCentre(Scene& scene, const std::string& nameOrType)
{
    const std::vector<UiElement> elements = CollectUiElements(scene, true);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.Reachable)
            continue;
        bool match = e.Object->Name() == nameOrType;
        for (const auto& b : e.Object->Behaviours())
            match = match || (b->IsActiveAndEnabled() && b->TypeName() == nameOrType);
        if (match)
            return e.Area.Centre();
    }
    return std::nullopt;
}

} // namespace engine::ui
