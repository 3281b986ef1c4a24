/*
 * Ties the names used in content to the two fluid behaviours and adds a drop budget whose limit is
 * the one FluidSpawner::SetUp checks DropCount against.
 */
#include "engine/fluid/FluidTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/fluid/FluidCollisionHandler.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidSpawner.h"
#include "engine/platform/Limits.h"

namespace engine {

void RegisterFluidTypes(TypeRegistry& registry)
{
    registry.Behaviour<FluidSpawner>("FluidSpawner").Behaviour<FluidParticle>("FluidParticle");
    registry.AddBudget({"fluid drops", {"FluidSpawner"}, "DropCount", 100, Limits::DropsPerLevel});
}

} // namespace engine
