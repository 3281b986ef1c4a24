#include "views/ViewDescribers.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "root/ComponentInspector.h"
#include "views/ViewComponents.h"

void RegisterViewDescribers()
{
    ComponentInspector::RegisterDescribers<Modules::ViewHub::EngineView, Modules::ViewHub::AllocateView>();
}
