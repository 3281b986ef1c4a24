/*
 * Switches a canvas and its raycaster together and hands over within the same call. Each reference
 * is tested on its own, so a canvas without a raycaster still switches and the chain goes on.
 */
#include "ui/core/CanvasSwitcher.h"

#include "engine/content/Schema.h"

namespace UICoreECS {

void CanvasSwitcher::Describe(engine::SchemaBuilder<CanvasSwitcher>& s)
{
    s.Field("_canvas", &CanvasSwitcher::_canvas).Field("_raycaster", &CanvasSwitcher::_raycaster);
}

void CanvasSwitcher::Show(int current)
{
    if (auto* canvas = _canvas.Get())
        canvas->SetEnabled(true);
    if (auto* raycaster = _raycaster.Get())
        raycaster->SetEnabled(true);
    ShowNext(current);
}

void CanvasSwitcher::Hide(int current)
{
    if (auto* canvas = _canvas.Get())
        canvas->SetEnabled(false);
    if (auto* raycaster = _raycaster.Get())
        raycaster->SetEnabled(false);
    HideNext(current);
}

} // namespace UICoreECS
