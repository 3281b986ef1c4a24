/*
 * Fills a newly spawned player entity with the components that other systems work on, copying the
 * authored references into them. The base class's spawn runs first, then the tags, aiming,
 * shooting, animator and ragdoll data are set, and the character starts out animated rather than
 * limp.
 */
#include "game/characters/PlayerTemplate.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Log.h"
#include "engine/core/Transform.h"
#include "root/components/CharacterComponents.h"

namespace Modules::Velmora {

void PlayerTemplate::Describe(engine::SchemaBuilder<PlayerTemplate>& s)
{
    s.Inherit<ViewHub::ViewElement>()
        .Field("_aimingRoot", &PlayerTemplate::_aimingRoot)
        .Field("_aimingSpineRoot", &PlayerTemplate::_aimingSpineRoot)
        .Field("_aimingOffset", &PlayerTemplate::_aimingOffset)
        .Field("BulletSpawnPoint", &PlayerTemplate::BulletSpawnPoint)
        .Field("BulletTrajectoryRenderer", &PlayerTemplate::BulletTrajectoryRenderer)
        .Field("Animator", &PlayerTemplate::Animator)
        .Field("Ragdoll", &PlayerTemplate::Ragdoll)
        .Field("inverted", &PlayerTemplate::inverted);
}

void PlayerTemplate::OnSpawn(ecs::Entity entity, ecs::World& world)
{
    ViewElement::OnSpawn(entity, world);
    world.Get<Player>(entity);
    // The archer can be shot like a hostage: a gunner's hit kills him and fails the round.
    // Blasts, crushes and lava spare him (their filters leave Player out).
    world.Get<TargetDummy>(entity);
    world.Get<HostageDummy>(entity);

    auto& aiming = world.Get<Shooting::AimingTarget>(entity);
    aiming.AimingRoot = _aimingRoot;
    aiming.AimingSpineRoot = _aimingSpineRoot;
    aiming.AimOffset = _aimingOffset;
    world.Get<Shooting::ShootingTarget>(entity).ShootPoint = BulletSpawnPoint;
    world.Get<UPhysics::LineRendererComponent>(entity).LineRenderer = BulletTrajectoryRenderer;

    // Deleting first means Get hands back a new component, so nothing from an earlier one on this
    // entity is carried over. With no animator set, the spawn logs an error and still goes on to
    // the ragdoll.
    world.Del<Animations::UCharacterAnimator>(entity);
    auto& animator = world.Get<Animations::UCharacterAnimator>(entity);
    animator.Animator = Animator;
    if (engine::Animator* a = Animator.Get())
        animator.AnimatorGameObject = &a->GetSceneObject();
    else
        engine::Log::Error("Null animator");

    // Only these three members are copied; HitTrigger, Limbs, Center and DefaultColliderEnable
    // keep the component's own values. SetMode has to follow the copies, because it walks these
    // lists to make the bodies kinematic and switch the animator on.
    auto& ragdoll = world.Get<RagdollComponent>(entity);
    ragdoll.Animator = Ragdoll.Animator;
    ragdoll.Colliders = Ragdoll.Colliders;
    ragdoll.Rigidbodies = Ragdoll.Rigidbodies;
    ragdoll.SetMode(false);

    // This reverses whatever way the root faces now, so (0, 0, 1) becomes (0, 0, -1) and a second
    // run would turn it back.
    if (inverted)
        if (engine::Transform* root = _aimingRoot.Get())
            root->SetForward(-root->Forward());
}

} // namespace Modules::Velmora
