/*
 * Hands the door's authored animator and exit point to its entity at spawn, after the base view
 * has done its own part. Both are references to scene objects, so the component refers to the same
 * ones.
 */
#include "game/characters/DoorTemplate.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "root/components/LevelObjectComponents.h"

namespace Modules::Velmora {

void DoorTemplate::Describe(engine::SchemaBuilder<DoorTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("Animator", &DoorTemplate::Animator)
        .Field("OpenPoint", &DoorTemplate::OpenPoint);
}

void DoorTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    auto& door = world.Get<Door>(entity);
    door.Animator = Animator;
    door.OpenPoint = OpenPoint;
}

} // namespace Modules::Velmora
