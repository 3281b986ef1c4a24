/*
 * Brings the dummies to rest once a round is decided or over. Run does nothing until one of three
 * filters has an entity, then it stops each dummy's animation and path and strips gunners of their
 * cone and tag. Each step sets a final state, so running again on later frames changes nothing
 * more.
 */
#include "game/characters/DummyWalkingEndSystem.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PathAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/FieldOfView.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/RoundOutcomeComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Animations {

using namespace EventGroup;

// The player is excluded and keeps its animation and path. The two state filters also require
// StateEnter, so they match on entering the state.
DummyWalkingEndSystem::DummyWalkingEndSystem(ecs::World& world)
    : _filter(world.Filter<TargetDummy, UCharacterAnimator, ViewHub::EngineView>().Exc<Player>().End()),
      _roundFailed(world.Filter<RoundFailedState, StateEnter>().End()),
      _roundCompleted(world.Filter<RoundCompletedState, StateEnter>().End()),
      _decided(world.Filter<RoundDecided>().End())
{
}

void DummyWalkingEndSystem::Run(ecs::Systems&)
{
    if (_roundFailed.IsEmpty() && _roundCompleted.IsEmpty() && _decided.IsEmpty())
        return;
    for (ecs::Entity e : _filter) {
        if (engine::Animator* animator = e.Get<UCharacterAnimator>().Animator.Get())
            animator->SetFloat("WalkSpeed", 0);
        if (engine::Transform* view = e.Get<ViewHub::EngineView>().Transform.Get()) {
            if (auto* path = view->GetSceneObject().GetBehaviour<engine::PathAnimation>())
                path->Pause();
            if (e.Has<GunnerDummy>())
                if (auto* cone = view->GetSceneObject().GetBehaviourInChildren<FieldOfView>())
                    cone->GetSceneObject().SetActive(false);
        }
        // Comes after the cone is hidden, because the Has test above needs the tag. It is also
        // called on dummies that are not gunners.
        e.Del<GunnerDummy>();
    }
}

} // namespace Modules::Velmora::Animations
