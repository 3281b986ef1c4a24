#include "ecs/ISystem.h"

namespace ecs {

ISystem::~ISystem() = default;

} // namespace ecs
