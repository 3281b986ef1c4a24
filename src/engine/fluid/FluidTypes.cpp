/*
 * Registers the spawner and drop behaviours with a type registry under the names that content
 * files use for them.
 */
#include "engine/fluid/FluidTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/fluid/FluidCollisionHandler.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSpawner.h"

namespace engine {

void RegisterFluidTypes(TypeRegistry& registry)
{
    registry.Behaviour<FluidSpawner>("FluidSpawner").Behaviour<FluidParticle>("FluidParticle");
}

} // namespace engine
