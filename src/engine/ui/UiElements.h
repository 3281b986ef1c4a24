#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One thing that a visible canvas shows or that the pointer can reach.
struct UiElement {
    SceneObject* Object = nullptr;
    Graphic* Visual = nullptr;    // the graphic drawn; null for a control or handler without one
    Canvas* RootCanvas = nullptr;
    Rect Area;                    // pixels
    float PixelsPerUnit = 1;
    bool Reachable = false;       // its canvas routes pointer events (raycaster on)
    bool Raycast = false;         // the pointer can hit it: reachable, and a raycast target
};

// The UI of a scene in drawing order, back to front: root canvases by sort order, then
// hierarchy order; inside a canvas parents before children, earlier siblings first.
// Skips inactive objects, disabled graphics and everything under a disabled canvas. Lays
// out the rectangles and refreshes the controls' visuals on the way. With `everyObject`,
// objects that neither draw nor handle the pointer are listed too (Visual null, Raycast
// false) — for look-ups by name.
std::vector<UiElement> CollectUiElements(Scene& scene, bool everyObject = false);

// The topmost element under a screen point that the pointer can hit, or nullptr.
const UiElement* HitTest(const std::vector<UiElement>& elements, Vec2 pixels);

// The object that receives pointer events for a hit on `hit`: the nearest object from `hit`
// up to `stop` (inclusive; nullptr: the root) with an enabled PointerHandler behaviour
// (every control is one), else `hit` itself.
SceneObject& PointerTarget(SceneObject& hit, const SceneObject* stop);

// For scripted input: the centre, in pixels, of the topmost element that the pointer can
// reach and whose scene object is named `nameOrType` or has a behaviour of that type name
// ("PlayButton", "TTSButton", "Toggle"). nullopt when there is none.
std::optional<Vec2> FindControlCentre(Scene& scene, const std::string& nameOrType);

} // namespace engine::ui
