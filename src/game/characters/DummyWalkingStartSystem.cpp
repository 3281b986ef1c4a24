/*
 * Consumes a start tag on each walker once play has begun, starting its path and its walk
 * animation together. The tag is the only memory of a pending start: it stays on the entity until
 * a run during play removes it.
 */
#include "game/characters/DummyWalkingStartSystem.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PathAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "views/ViewComponents.h"

#include <algorithm>

namespace Modules::Velmora::Animations {

DummyWalkingStartSystem::DummyWalkingStartSystem(ecs::World& world)
    : _filter(world.Filter<WalkingStartTag, UCharacterAnimator, ViewHub::EngineView>().Exc<DestroyedDummyTag>().End()),
      _isPlaying(world.Filter<EventGroup::GameplayState>().End())
{
}

void DummyWalkingStartSystem::Run(ecs::Systems&)
{
    if (_isPlaying.IsEmpty())
        return;
    for (ecs::Entity e : _filter) {
        float speed = 1;
        if (engine::Transform* view = e.Get<ViewHub::EngineView>().Transform.Get())
            if (auto* path = view->GetSceneObject().GetBehaviour<engine::PathAnimation>()) {
                path->Play();
                // A path lasting 1.5 gives an animator speed of 1.5, while one lasting 5 is held
                // to 2.
                speed = std::min(path->Duration, 2.0f);
            }
        if (engine::Animator* animator = e.Get<UCharacterAnimator>().Animator.Get()) {
            animator->Speed = speed;
            animator->SetFloat("WalkSpeed", 1);
        }
        // Removed even when there was no path or animator to start, so each tag is tried once and
        // a later pause isn't undone by the next run.
        e.Del<WalkingStartTag>();
    }
}

} // namespace Modules::Velmora::Animations
