/*
 * Answers pointer queries from the back-to-front element list: searches run from its end so that
 * the topmost match wins, and a hit object is then resolved to a handler by climbing its parents.
 */
#include "engine/ui/UiElements.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiBehaviourKind.h"
#include "engine/ui/UiElementCollector.h"

namespace engine::ui {

namespace {

bool HasPointerHandler(const SceneObject& object)
{
    for (const auto& b : object.Behaviours())
        if ((UiKindOf(*b) & UiKind::Handler) && b->IsActiveAndEnabled())
            return true;
    return false;
}

} // namespace

std::vector<UiElement> CollectUiElements(Scene& scene, bool everyObject)
{
    UiElementCollector collector;
    // Returning by value copies the list out before the local collector that owns it is destroyed.
    return collector.Collect(scene, everyObject);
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
        // Tested after the handler check, so the stop object itself can still be chosen.
        if (&object == stop)
            break;
    }
    return hit;
}

std::optional<Vec2> FindControlCentre(Scene& scene, const std::string& nameOrType)
{
    // Lists every active object so that one with neither graphic nor handler can be found by name.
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
