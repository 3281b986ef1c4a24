/*
 * Handles buttons that carry a BulletHit: the held body is released and the animator triggered on
 * every run that sees a hit, while the view is pushed in only once. The Pressed flag on the button
 * keeps that last part from repeating.
 */
#include "game/interactions/InteractableButtonSystem.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "root/components/LevelObjectComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/shooting/BulletComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora {

InteractableButtonSystem::InteractableButtonSystem(ecs::World& world)
    : _filter(world.Filter<InteractableButton, BulletHit>().End())
{
}

void InteractableButtonSystem::ShowPressed(engine::Transform& view)
{
    // Pushed in: the face (the parts without a collider; a stem holding it stays) gets
    // smaller and flatter and sinks back into its wall.
    for (size_t i = 0; i < view.ChildCount(); ++i) {
        engine::Transform& part = *view.Child(i);
        // Only direct children are looked at, and one with its own collider keeps its size and
        // place.
        if (part.GetSceneObject().GetBehaviour<engine::Collider>())
            continue;
        part.SetLocalScale(part.LocalScale() * PressedScale);
        part.SetLocalPosition(part.LocalPosition() + engine::Vec3(0, 0, PressedSink));
    }
}

void InteractableButtonSystem::Run(ecs::Systems&)
{
    for (ecs::Entity entity : _filter) {
        auto& button = entity.Get<InteractableButton>();
        if (engine::Rigidbody* body = button.RigidbodyForEnable.Get()) {
            body->UseGravity = true;
            body->IsKinematic = false;
            body->WakeUp();
        }
        if (engine::Animator* animator = button.Animator.Get())
            animator->SetTrigger("Press");
        const auto* engineView = entity.TryGet<ViewHub::EngineView>();
        // ShowPressed works on the current scale, so a second call would shrink a 0.8 wide face to
        // 0.64 and sink it another 0.06.
        if (!button.Pressed && engineView)
            if (engine::Transform* view = engineView->Transform.Get())
                ShowPressed(*view);
        button.Pressed = true;
    }
}

} // namespace Modules::Velmora
