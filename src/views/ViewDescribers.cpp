/*
 * Registers EngineView and AllocateView with the component inspector; further view components
 * would be added to this list.
 */
#include "views/ViewDescribers.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "root/ComponentInspector.h"
#include "views/ViewComponents.h"

void RegisterViewDescribers()
{
    ComponentInspector::RegisterDescribers<Modules::ViewHub::EngineView, Modules::ViewHub::AllocateView>();
}
