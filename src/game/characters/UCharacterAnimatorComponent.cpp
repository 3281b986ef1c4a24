/*
 * Removes the component from its object when the view is set up in place, and otherwise leaves it
 * there with its animator reference.
 */
#include "game/characters/UCharacterAnimatorComponent.h"

#include "engine/animation/Animator.h"

namespace Modules::Velmora::Animations {

void UCharacterAnimatorComponent::Describe(engine::SchemaBuilder<UCharacterAnimatorComponent>& s)
{
    s.Field("_animator", &UCharacterAnimatorComponent::_animator);
}

void UCharacterAnimatorComponent::EntityInit(ecs::Entity, ecs::World&, bool parentOnScene)
{
    if (parentOnScene)
        Destroy();
}

} // namespace Modules::Velmora::Animations
