/*
 * On spawn, runs the base view setup, tags the entity as a LevelObject, then adds a collision
 * listener to the view's object and passes it to AddComponent.
 */
#include "game/characters/LevelObjectTemplate.h"

#include "bridges/CollisionListener.h"
#include "ecs/Entity.h"

namespace Modules::Velmora {

void LevelObjectTemplate::Describe(engine::SchemaBuilder<LevelObjectTemplate>& s) { s.Inherit<ViewHub::ViewElement>(); }

void LevelObjectTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    world.Get<LevelObject>(entity);
    AddComponent(GetSceneObject().AddBehaviour<UPhysics::CollisionListener>());
}

} // namespace Modules::Velmora
