#pragma once

namespace engine {

class TypeRegistry;

// Registers the FluidSpawner and FluidParticle behaviours for content files.
void RegisterFluidTypes(TypeRegistry& registry);

} // namespace engine
