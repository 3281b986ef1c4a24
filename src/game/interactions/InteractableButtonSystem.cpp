/*
 * Reacts to a hit on a button by freeing the linked body and triggering the press animation.
 * Either reference may be empty and is then skipped.
 */
#include "game/interactions/InteractableButtonSystem.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "root/components/LevelObjectComponents.h"
#include "game/shooting/BulletComponents.h"

namespace Modules::Velmora {

InteractableButtonSystem::InteractableButtonSystem(ecs::World& world)
    : _filter(world.Filter<InteractableButton, BulletHit>().End())
{
}

void InteractableButtonSystem::Run(ecs::Systems&)
{
    for (ecs::Entity entity : _filter) {
        auto& button = entity.Get<InteractableButton>();
        if (engine::Rigidbody* body = button.RigidbodyForEnable.Get()) {
            body->UseGravity = true;
            body->IsKinematic = false;
            // A body at rest may be asleep and would then hang in place despite its new settings,
            // so it is woken explicitly.
            body->WakeUp();
        }
        if (engine::Animator* animator = button.Animator.Get())
            animator->SetTrigger("Press");
    }
}

} // namespace Modules::Velmora
