/*
 * Copies the described reference into the entity's LineRendererComponent when the view is
 * initialised, so systems can reach it through the world.
 */
#include "bridges/LineRendererRef.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/World.h"

namespace Modules::UPhysics {

void LineRendererRef::Describe(engine::SchemaBuilder<LineRendererRef>& s) { s.Field("_lr", &LineRendererRef::_lr); }

void LineRendererRef::EntityInit(ecs::Entity ecsEntity, ecs::World& ecsWorld, bool)
{
    ecsWorld.Get<LineRendererComponent>(ecsEntity).LineRenderer = _lr;
}

} // namespace Modules::UPhysics
