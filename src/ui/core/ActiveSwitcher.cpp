/*
 * An untimed chain step: it flips the object's active flag and hands over within the same call.
 * When _screen is empty only the flip is skipped, so the chain still continues.
 */
#include "ui/core/ActiveSwitcher.h"

#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"

namespace UICoreECS {

void ActiveSwitcher::Describe(engine::SchemaBuilder<ActiveSwitcher>& s) { s.Field("_screen", &ActiveSwitcher::_screen); }

void ActiveSwitcher::Show(int current)
{
    if (auto* object = _screen.Get())
        object->SetActive(true);
    ShowNext(current);
}

void ActiveSwitcher::Hide(int current)
{
    if (auto* object = _screen.Get())
        object->SetActive(false);
    HideNext(current);
}

} // namespace UICoreECS
