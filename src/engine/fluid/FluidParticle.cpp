/*
 * Takes a drop out of its fluid by disabling both its behaviour and its object.
 */
#include "engine/fluid/FluidParticle.h"

#include "engine/content/Schema.h"
#include "engine/fluid/FluidSpawner.h"

namespace engine {

void FluidParticle::Describe(SchemaBuilder<FluidParticle>&) {}

void FluidParticle::Deactivate()
{
    SetEnabled(false);
    GetSceneObject().SetActive(false);
}

} // namespace engine
