#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/core/AScreenSwitcher.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Enables (show) or disables (hide) a canvas and then its input raycaster, then hands over.
class CanvasSwitcher : public AScreenSwitcher {
public:
    engine::ui::Canvas* Canvas() const { return _canvas.Get(); }
    void SetCanvas(engine::ui::Canvas* canvas) { _canvas = canvas; }

    void Show(int current) override;
    void Hide(int current) override;

    static void Describe(engine::SchemaBuilder<CanvasSwitcher>& s);

private:
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::GraphicRaycaster> _raycaster;
};

} // namespace UICoreECS
