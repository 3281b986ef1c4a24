#include "bridges/CollisionListener.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "views/EntityRef.h"

namespace Modules::UPhysics {

void CollisionListener::EntityInit(ecs::Entity ecsEntity, ecs::World&, bool) { Entity = ecsEntity; }

void CollisionListener::OnCollisionBegin(const engine::Collision& collision)
{
    // Unbound, or the entity is gone: there is no one to tell.
    if (!Entity.IsAlive())
        return;
    Collidied& collided = Entity.Get<Collidied>();
    collided.Collision = collision;
    const engine::Transform* other = collision.Transform.Get();
    collided.Other = other ? ViewHub::EntityRef::Of(other->GetSceneObject()) : ecs::Entity::Null();
}

} // namespace Modules::UPhysics
