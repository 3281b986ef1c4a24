/*
 * Maps each provider class to the name it is registered under; a name that changes here no longer
 * matches content that uses the old one.
 */
#include "game/provider/ProviderTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/provider/CurrencyProvider.h"
#include "game/provider/VelmoraProvider.h"
#include "game/provider/VmUIProvider.h"

void RegisterProviderTypes(engine::TypeRegistry& registry)
{
    registry.Config<Modules::Velmora::VelmoraProvider>("VelmoraProvider")
        .Config<Modules::Velmora::UI::VmUIProvider>("VmUIProvider")
        .Config<Modules::Velmora::CurrencyProvider>("CurrencyProvider");
}
