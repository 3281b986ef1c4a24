#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the game's two systems providers, VelmoraProvider and VmUIProvider.
void RegisterProviderTypes(engine::TypeRegistry& registry);
