#include "engine/ServiceTypes.h"

#include "engine/Animator.h"
#include "engine/TypeRegistry.h"

namespace engine {

void RegisterServiceTypes(TypeRegistry& registry) { registry.Behaviour<Animator>("Animator"); }

} // namespace engine
