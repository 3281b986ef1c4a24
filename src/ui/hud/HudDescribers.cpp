/*
 * Passes the panel components of HudPanelComponents.h to ComponentInspector in a single template
 * call, with no state kept here. That header merely forward-declares the panels, so the panel
 * headers are included to give complete types behind each View.
 */
#include "ui/hud/HudDescribers.h"

#include "root/ComponentInspector.h"
#include "ui/hud/BulletsInfoPanel.h"
#include "ui/hud/CoinsUIInfo.h"
#include "ui/hud/CollectableInfoPanel.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/KillInfoPanel.h"
#include "ui/hud/LevelInfoPanel.h"
#include "ui/hud/LevelMapPanel.h"
#include "ui/hud/StarsInfoPanel.h"
#include "ui/hud/TutorialPanel.h"

namespace Modules::Velmora::UI {

void RegisterHudDescribers()
{
    // A component added to HudPanelComponents.h has to be added to this list too.
    ComponentInspector::RegisterDescribers<BulletsInfoPanelComponent, CoinsUIInfoComponent,
                                           CollectableInfoPanelComponent, KillInfoPanelComponent,
                                           LevelInfoPanelComponent, LevelMapPanelComponent, LossReasonPanelComponent,
                                           StarsInfoPanelComponent, TutorialPanelComponent>();
}

} // namespace Modules::Velmora::UI
