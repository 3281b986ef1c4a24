/*
 * Empties an EngineView, destroying its scene object first, while the reference can still reach
 * it.
 */
#include "views/ViewComponents.h"

#include "engine/core/SceneObject.h"

namespace Modules::ViewHub {

void EngineView::CustomReset(EngineView& view)
{
    view.id.clear();
    if (engine::SceneObject* object = view.GameObject.Get())
        object->Destroy();
    view.GameObject.Reset();
    view.Transform.Reset();
}

} // namespace Modules::ViewHub
