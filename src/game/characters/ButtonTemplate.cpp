/*
 * Exposes a button's two references to content and, on spawn, hands them to the entity's
 * InteractableButton component.
 */
#include "game/characters/ButtonTemplate.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora {

void ButtonTemplate::Describe(engine::SchemaBuilder<ButtonTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("RigidbodyForEnable", &ButtonTemplate::RigidbodyForEnable)
        .Field("Animator", &ButtonTemplate::Animator);
}

void ButtonTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    auto& button = world.Get<InteractableButton>(entity);
    button.RigidbodyForEnable = RigidbodyForEnable;
    button.Animator = Animator;
    // The result is dropped on purpose: Get adds the component when the entity lacks it, and its
    // presence is what marks the button.
    world.Get<ConsumeBullet>(entity);
}

} // namespace Modules::Velmora
