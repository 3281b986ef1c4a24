/*
 * Turns per-frame tags into animator parameters and ends the round's aiming. Each run first clears
 * "aim" on every animated aimer, then sets it again for the tagged ones, and last checks whether a
 * princess has escaped or died. Ending the round removes the player's AimingTarget, which the main
 * filter requires.
 */
#include "game/characters/PlayerAnimationSystem.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "root/components/CharacterComponents.h"
#include "root/components/PrincessComponents.h"

namespace Modules::Velmora::Animations {

using Shooting::AimingTarget;

PlayerAnimationSystem::PlayerAnimationSystem(ecs::World& world)
    : _filterShoot(world.Filter<UCharacterAnimator, ShootAnimationTag>().End()),
      _filterAim(world.Filter<UCharacterAnimator, AimingAnimationTag>().End()),
      _filter(world.Filter<UCharacterAnimator, AimingTarget>().End()),
      _playerFilter(world.Filter<UCharacterAnimator, Player, AimingTarget>().End()),
      _escapedFilter(world.Filter<Princess, Escaped>().End()), _deadFilter(world.Filter<Princess, Dead>().End())
{
}

void PlayerAnimationSystem::SetAnimatorParams(bool aim, bool shoot)
{
    for (ecs::Entity e : _filter)
        if (engine::Animator* animator = e.Get<UCharacterAnimator>().Animator.Get()) {
            // A false shoot leaves the trigger as it is; it does not reset one already set.
            if (shoot)
                animator->SetTrigger(ShootingParameterName);
            animator->SetBool(AimingParameterName, aim);
        }
}

void PlayerAnimationSystem::Run(ecs::Systems&)
{
    // With no animated aimer left, the shoot and aim tags and the round's end are skipped too.
    if (_filter.IsEmpty())
        return;
    // An animator bool keeps its value, so "aim" must be cleared before the tag loop below; the
    // other order would wipe it.
    SetAnimatorParams(false, false);
    for (ecs::Entity e : _filterShoot)
        if (engine::Animator* animator = e.Get<UCharacterAnimator>().Animator.Get())
            animator->SetTrigger(ShootingParameterName);
    for (ecs::Entity e : _filterAim)
        if (engine::Animator* animator = e.Get<UCharacterAnimator>().Animator.Get())
            animator->SetBool(AimingParameterName, true);

    // Rescue is tested first: if a princess has escaped and another is dead, this call has already
    // taken the AimingTarget that the second would look for.
    if (!_escapedFilter.IsEmpty())
        EndRound(true);
    if (!_deadFilter.IsEmpty())
        EndRound(false);
}

void PlayerAnimationSystem::EndRound(bool dance)
{
    for (ecs::Entity e : _playerFilter) {
        if (dance)
            if (engine::Animator* animator = e.Get<UCharacterAnimator>().Animator.Get())
                animator->SetBool(DanceParameterName, true);
        const AimingTarget& target = e.Get<AimingTarget>();
        if (engine::Transform* root = target.AimingRoot.Get())
            root->SetForward({0, 0, -1});
        // Straight in its rest pose, whichever way the rig was built.
        if (engine::Transform* spine = target.AimingSpineRoot.Get())
            spine->SetLocalRotation(engine::Quat(1, 0, 0, 0));
        // Taken last, since target above refers to this component. Without it the player no longer
        // matches _playerFilter, so the pose is not forced again next frame.
        e.Del<AimingTarget>();
    }
}

} // namespace Modules::Velmora::Animations
