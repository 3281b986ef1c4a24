/*
 * Equips a loose physics object's entity at spawn with its rigidbody, the mark that lets arrows
 * ricochet and, if so authored, the mark that makes its collisions deadly.
 */
#include "game/characters/DynamicObjectTemplate.h"

#include "ecs/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora {

void DynamicObjectTemplate::Describe(engine::SchemaBuilder<DynamicObjectTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("Rigidbody", &DynamicObjectTemplate::Rigidbody)
        .Field("CanKillByCollide", &DynamicObjectTemplate::CanKillByCollide);
}

void DynamicObjectTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    world.Get<DynamicObject>(entity).Rigidbody = Rigidbody;
    world.Get<AbleToRicocheted>(entity);
    // The field has the same name as the component and hides it inside this class, so the
    // component type needs its namespace in front.
    if (CanKillByCollide)
        world.Get<Velmora::CanKillByCollide>(entity);
}

} // namespace Modules::Velmora
