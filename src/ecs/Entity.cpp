/*
 * Forwards to the handle's world; without one, nothing is alive or destroyed.
 */
#include "ecs/Entity.h"

namespace ecs {

bool Entity::IsAlive() const
{
    return WorldPtr && WorldPtr->IsAlive(*this);
}

void Entity::Destroy() const
{
    if (WorldPtr)
        WorldPtr->DelEntity(*this);
}

} // namespace ecs
