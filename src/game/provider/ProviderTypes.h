#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the game's own systems providers: VelmoraProvider, VmUIProvider, CurrencyProvider.
void RegisterProviderTypes(engine::TypeRegistry& registry);
