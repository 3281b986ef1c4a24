/*
 * Enters the Animator and PathAnimation behaviours in the given type registry under those names.
 */
#include "engine/ServiceTypes.h"

#include "engine/Animator.h"
#include "engine/PathAnimation.h"
#include "engine/TypeRegistry.h"

namespace engine {

void RegisterServiceTypes(TypeRegistry& registry)
{
    registry.Behaviour<Animator>("Animator").Behaviour<PathAnimation>("PathAnimation");
}

} // namespace engine
