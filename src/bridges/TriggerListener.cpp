/*
 * Remembers its view's entity and turns the engine's trigger callback into a Triggered component
 * on it.
 */
#include "bridges/TriggerListener.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/physics/Collider.h"
#include "views/EntityRef.h"

namespace Modules::UPhysics {

void TriggerListener::EntityInit(ecs::Entity ecsEntity, ecs::World&, bool) { Entity = ecsEntity; }

void TriggerListener::OnTriggerEnter(engine::Collider& other)
{
    // The callback may come before the entity is bound or after it has died.
    if (!Entity.IsAlive())
        return;
    Triggered& triggered = Entity.Get<Triggered>();
    triggered.Collider = &other;
    triggered.Other = ViewHub::EntityRef::Of(other.GetSceneObject());
}

} // namespace Modules::UPhysics
