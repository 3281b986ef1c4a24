#include "engine/ui/UiElements.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::ui {

namespace {

bool RaycasterOn(const SceneObject& canvasObject, bool inherited)
{
    if (auto* raycaster = canvasObject.GetBehaviour<GraphicRaycaster>())
        return raycaster->IsActiveAndEnabled();
    return inherited;
}

bool HasPointerHandler(const SceneObject& object)
{
    for (const auto& b : object.Behaviours())
        if (dynamic_cast<PointerHandler*>(b.get()) && b->IsActiveAndEnabled())
            return true;
    return false;
}

class Collector {
public:
    Collector(std::vector<UiElement>& out, bool everyObject) : _out(out), _everyObject(everyObject) {}

    void Visit(SceneObject& object, Canvas& root, bool raycast)
    {
        if (!object.ActiveInHierarchy() || object.IsDestroying())
            return;
        if (Canvas* canvas = object.GetBehaviour<Canvas>(); canvas && canvas != &root) {
            if (!canvas->Enabled())
                return;
            raycast = RaycasterOn(object, raycast);
        }
        for (const auto& b : object.Behaviours())
            if (auto* control = dynamic_cast<Selectable*>(b.get()); control && control->IsActiveAndEnabled())
                control->RefreshVisuals();

        bool listed = false;
        std::optional<Rect> area;
        float ppu = 1;
        auto add = [&](Graphic* graphic, bool hit) {
            if (!area) {
                area = RectTransform::ScreenRectOf(object);
                ppu = std::abs(object.GetTransform().LossyScale().y);
            }
            _out.push_back({&object, graphic, &root, *area, ppu, raycast, hit});
            listed = true;
        };
        for (const auto& b : object.Behaviours())
            if (auto* graphic = dynamic_cast<Graphic*>(b.get()); graphic && graphic->IsActiveAndEnabled())
                add(graphic, raycast && graphic->RaycastTarget());
        if (!listed && HasPointerHandler(object))
            add(nullptr, raycast); // a control without a graphic is hit over its rectangle
        if (!listed && _everyObject)
            add(nullptr, false);

        for (Transform* child : object.GetTransform().Children())
            Visit(child->GetSceneObject(), root, raycast);
    }

private:
    std::vector<UiElement>& _out;
    bool _everyObject;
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
    for (const RootEntry& root : roots) {
        root.Root->Sync();
        SceneObject& object = root.Root->GetSceneObject();
        collector.Visit(object, *root.Root, RaycasterOn(object, false));
    }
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
