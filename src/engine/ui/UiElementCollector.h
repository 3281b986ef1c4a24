#pragma once

#include "engine/ui/UiElements.h"

#include <cstdint>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;

// CollectUiElements for every frame: keeps the order of the root canvases (which takes a
// look at the whole hierarchy and a sort) until the hierarchy, the set of enabled canvases
// or a sort order changes, and reuses its buffers, so a frame's collection allocates nothing.
class UiElementCollector {
public:
    // The UI of `scene` as CollectUiElements lists it; valid until the next call.
    const std::vector<UiElement>& Collect(Scene& scene, bool everyObject = false);
    // What the last Collect listed.
    const std::vector<UiElement>& Elements() const { return _elements; }

private:
    struct Root {
        Canvas* RootCanvas;
        int SortOrder;
        std::vector<int> Path; // sibling indices from the scene root down
        int Listed;            // place in Canvas::EnabledCanvases(), the last tie-break
    };
    bool RootsCurrent(const Scene& scene) const;
    void OrderRoots(Scene& scene);

    std::vector<Root> _roots; // the first _rootCount are the ordered root canvases
    size_t _rootCount = 0;
    const Scene* _scene = nullptr;
    uint64_t _hierarchyVersion = 0;
    uint64_t _canvasesVersion = 0;
    std::vector<UiElement> _elements;
};

} // namespace engine::ui
