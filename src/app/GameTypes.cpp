/*
 * Fills the one global type registry with the engine's types and then those of the game's areas.
 * GameApp::Start runs it before it creates the content service, which is handed the same registry.
 */
#include "app/GameApp.h"

#include "engine/graphics/RenderingTypes.h"
#include "engine/animation/ServiceTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/interactions/InteractionTypes.h"
#include "game/provider/ProviderTypes.h"
#include "game/shooting/ShootingTypes.h"
#include "gamecore/GameCoreTypes.h"
#include "root/RootTypes.h"
#include "engine/fluid/FluidTypes.h"
#include "views/ViewTypes.h"
#include "bridges/BridgeTypes.h"
#include "ui/core/UiCoreTypes.h"
#include "ui/hud/HudTypes.h"
#include "services/ads/AdsTypes.h"

namespace app {

// All calls share one registry reference, so everything lands in the registry that content loading
// uses. A new area needs its own call here, made before the first scene or blueprint that uses its
// types is loaded.
void RegisterGameTypes()
{
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterRenderingTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterServiceTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterFluidTypes(registry);
    GameCore::RegisterGameCoreTypes(registry);
    RegisterRootTypes(registry);
    RegisterViewTypes(registry);
    RegisterBridgeTypes(registry);
    UICoreECS::RegisterUiCoreTypes(registry);
    Modules::Velmora::UI::RegisterHudTypes(registry);
    Modules::Velmora::RegisterCharacterTypes(registry);
    RegisterShootingTypes(registry);
    Modules::Velmora::RegisterInteractionTypes(registry);
    RegisterFlowTypes(registry);
    RegisterProviderTypes(registry);
    Modules::BaseAds::RegisterAdsTypes(registry);
}

} // namespace app
