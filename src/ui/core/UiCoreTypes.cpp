/*
 * Ties the screen framework's behaviours and config assets to the names under which content files
 * refer to them. It is one chained call on the registry, and a new type has to be added here
 * before content can use it.
 */
#include "ui/core/UiCoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "ui/core/ActiveSwitcher.h"
#include "ui/core/AnimatorScreenSwitch.h"
#include "ui/core/CanvasSwitcher.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/MoveScreenSwitch.h"
#include "ui/core/RaycasterSwitcher.h"
#include "ui/core/ScreenCollectionLayer.h"
#include "ui/core/ScreensCollection.h"
#include "ui/core/PanelCalls.h"
#include "ui/core/PanelSwitchButton.h"
#include "ui/core/ShowScreenButton.h"
#include "ui/core/SleepSwithcer.h"
#include "ui/core/UICoreSystemsProvider.h"

namespace UICoreECS {

void RegisterUiCoreTypes(engine::TypeRegistry& registry)
{
    // The strings are matched against content, so changing one, even the spelling of
    // "SleepSwithcer", breaks the files that use it. TimedScreenSwitcher is not listed: it is
    // abstract and cannot be created.
    registry.Behaviour<ECSUIScreen>("ECSUIScreen")
        .Behaviour<ActiveSwitcher>("ActiveSwitcher")
        .Behaviour<CanvasSwitcher>("CanvasSwitcher")
        .Behaviour<RaycasterSwitcher>("RaycasterSwitcher")
        .Behaviour<MoveScreenSwitch>("MoveScreenSwitch")
        .Behaviour<SleepSwithcer>("SleepSwithcer")
        .Behaviour<AnimatorScreenSwitch>("AnimatorScreenSwitch")
        .Behaviour<ShowScreenButton>("ShowScreenButton")
        .Behaviour<PanelSwitchButton>("PanelSwitchButton")
        .Behaviour<PanelCalls>("PanelCalls")
        .Behaviour<UICoreSystemsProvider>("UICoreSystemsProvider")
        .Config<ScreensCollection>("ScreensCollection")
        .Config<ScreenCollectionLayer>("ScreenCollectionLayer");
}

} // namespace UICoreECS
