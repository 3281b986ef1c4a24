#include "bridges/UPhysicsProvider.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

#include <utility>
#include <vector>

namespace Modules::UPhysics {

std::unique_ptr<ecs::Systems> UPhysicsProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&)
{
    endFrame.OneFrame<Collidied>().OneFrame<Triggered>();
    // A slot keeps its contact list's room from one collision to the next, so a collision
    // copied in does not allocate.
    world.SetReset<Collidied>([](Collidied& collided) {
        std::vector<engine::ContactPoint> contacts = std::move(collided.Collision.Contacts);
        contacts.clear();
        collided = Collidied{};
        collided.Collision.Contacts = std::move(contacts);
    });
    return std::make_unique<ecs::Systems>(world, Name());
}

} // namespace Modules::UPhysics
