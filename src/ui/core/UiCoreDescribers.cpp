/*
 * Passes the component types as template arguments, so a further screen component needs its name
 * added to the list.
 */
#include "ui/core/UiCoreDescribers.h"

#include "root/ComponentInspector.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/UIScreenComponents.h"

namespace UICoreECS {

void RegisterUiCoreDescribers()
{
    ComponentInspector::RegisterDescribers<UIScreen, ScreenUpdateTag>();
}

} // namespace UICoreECS
