/*
 * Calls the describer registration of each game area in turn, from root and views to the HUD and
 * providers. It keeps no state of its own; a new area with describers needs its header and its
 * call added here.
 */
#include "app/GameApp.h"

#include "bridges/BridgeDescribers.h"
#include "game/characters/CharacterDescribers.h"
#include "game/flow/FlowDescribers.h"
#include "game/provider/ProviderDescribers.h"
#include "game/shooting/ShootingDescribers.h"
#include "root/RootDescribers.h"
#include "ui/core/UiCoreDescribers.h"
#include "ui/hud/HudDescribers.h"
#include "views/ViewDescribers.h"

namespace app {

void RegisterGameDescribers()
{
    RegisterRootDescribers();
    RegisterViewDescribers();
    RegisterBridgeDescribers();
    Modules::Velmora::RegisterCharacterDescribers();
    RegisterShootingDescribers();
    RegisterFlowDescribers();
    UICoreECS::RegisterUiCoreDescribers();
    Modules::Velmora::UI::RegisterHudDescribers();
    RegisterProviderDescribers();
}

} // namespace app
