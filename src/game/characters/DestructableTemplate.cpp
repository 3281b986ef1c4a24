/*
 * Copies the authored settings of a breakable prop onto its entity at spawn, so that systems can
 * work from components without reaching for this view. The copy is made once: changing a field
 * here afterwards doesn't reach the entity.
 */
#include "game/characters/DestructableTemplate.h"

#include "ecs/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora {

void DestructableTemplate::Describe(engine::SchemaBuilder<DestructableTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("_IsConsumeBullet", &DestructableTemplate::_IsConsumeBullet)
        .Field("innerObjectCollider", &DestructableTemplate::innerObjectCollider)
        .Field("innerObjectRbody", &DestructableTemplate::innerObjectRbody)
        .Field("DestructByCollision", &DestructableTemplate::DestructByCollision)
        .Field("Collectable", &DestructableTemplate::Collectable);
}

void DestructableTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    // The base spawn comes first, before this class adds its own components.
    ViewElement::OnSpawn(entity, world);
    auto& destructible = world.Get<Destructible>(entity);
    destructible.IsConsumeBullet = _IsConsumeBullet;
    destructible.InnerObjectCollider = innerObjectCollider;
    destructible.InnerObjectRbody = innerObjectRbody;
    destructible.DestructByCollision = DestructByCollision;
    destructible.Collectable = Collectable;
    // Called for its effect, with the result dropped: asking for the component is what puts it on
    // the entity.
    world.Get<CanKillByCollide>(entity);
}

} // namespace Modules::Velmora
