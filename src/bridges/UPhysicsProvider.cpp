/*
 * Registers the one-frame removal of both physics signals with the end-frame systems and returns a
 * group without systems.
 */
#include "bridges/UPhysicsProvider.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Systems.h"

namespace Modules::UPhysics {

std::unique_ptr<ecs::Systems> UPhysicsProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&)
{
    endFrame.OneFrame<Collidied>().OneFrame<Triggered>();
    return std::make_unique<ecs::Systems>(world, Name());
}

} // namespace Modules::UPhysics
