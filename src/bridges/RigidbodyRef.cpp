/*
 * EntityInit writes the view's rigid body reference into the entity's RigidbodyComponent, so
 * systems can reach the body through the entity.
 */
#include "bridges/RigidbodyRef.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/World.h"

namespace Modules::UPhysics {

void RigidbodyRef::Describe(engine::SchemaBuilder<RigidbodyRef>& s) { s.Field("_rigidbody", &RigidbodyRef::_rigidbody); }

void RigidbodyRef::EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool)
{
    ecsWorld.Get<RigidbodyComponent>(ecsEntity).Rigidbody = _rigidbody;
}

} // namespace Modules::UPhysics
