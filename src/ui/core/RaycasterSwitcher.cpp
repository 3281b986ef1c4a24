/*
 * Switches only the input raycaster and hands over within the same call. It touches no canvas, so
 * what is drawn stays as other steps left it.
 */
#include "ui/core/RaycasterSwitcher.h"

#include "engine/content/Schema.h"

namespace UICoreECS {

void RaycasterSwitcher::Describe(engine::SchemaBuilder<RaycasterSwitcher>& s)
{
    s.Field("_raycaster", &RaycasterSwitcher::_raycaster);
}

void RaycasterSwitcher::Show(int current)
{
    if (auto* raycaster = _raycaster.Get())
        raycaster->SetEnabled(true);
    ShowNext(current);
}

void RaycasterSwitcher::Hide(int current)
{
    if (auto* raycaster = _raycaster.Get())
        raycaster->SetEnabled(false);
    HideNext(current);
}

} // namespace UICoreECS
