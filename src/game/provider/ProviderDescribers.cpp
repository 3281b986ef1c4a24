/*
 * Registers the currency signal's type with the component inspector.
 */
#include "game/provider/ProviderDescribers.h"

#include "game/provider/CurrencyProvider.h"
#include "root/ComponentInspector.h"

void RegisterProviderDescribers()
{
    ComponentInspector::RegisterDescribers<Modules::Velmora::CurrencyChangedSignal>();
}
