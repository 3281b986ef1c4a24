/*
 * Describes a bomb's authored settings for content files and copies them into the entity's Bomb
 * component when it spawns.
 */
#include "game/characters/BombTemplate.h"

#include "ecs/Entity.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

void BombTemplate::Describe(engine::SchemaBuilder<BombTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("Radius", &BombTemplate::Radius).Range(0.01, 100)
        .Field("Force", &BombTemplate::Force).Min(0)
        .Field("ImmuneToCollision", &BombTemplate::ImmuneToCollision);
}

void BombTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    // The base class spawns first, and the Bomb component is fetched after it. The values are
    // copied, so later changes to the template do not reach a spawned bomb.
    ViewElement::OnSpawn(entity, world);
    auto& bomb = world.Get<Bomb>(entity);
    bomb.Radius = Radius;
    bomb.Force = Force;
    bomb.ImmuneToCollision = ImmuneToCollision;
}

} // namespace Modules::Velmora
