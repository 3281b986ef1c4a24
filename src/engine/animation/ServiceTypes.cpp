/*
 * Registers both animation behaviours under the names content files use, chaining the calls on the
 * registry.
 */
#include "engine/animation/ServiceTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/PathAnimation.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterServiceTypes(TypeRegistry& registry)
{
    registry.Behaviour<Animator>("Animator").Behaviour<PathAnimation>("PathAnimation");
}

} // namespace engine
