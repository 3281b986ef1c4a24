/*
 * Turns a bullet hit on a dummy into a kill request, a stuck arrow and feedback. The dummy's
 * BulletHit carries the projectile entity, the collider and the hit point, and the dummy's ragdoll
 * tells which part was struck.
 */
#include "game/interactions/DummyHitProcessing.h"

#include "engine/graphics/ParticleSystem.h"
#include "game/interactions/HitHelpers.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"

namespace Modules::Velmora {

DummyHitProcessing::DummyHitProcessing(ecs::World& world)
    : _filter(world.Filter<TargetDummy, BulletHit, RagdollComponent>().Exc<DestroyedDummyTag>().End())
{
}

void DummyHitProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity dummy : _filter) {
        const BulletHit& hit = dummy.Get<BulletHit>();
        // The projectile's entity may be gone by now, and the code below both reads its view and
        // adds a tag to it.
        if (!hit.Bullet.IsAlive())
            continue;
        DoKillDummy& kill = dummy.Get<DoKillDummy>();
        kill.Source = ViewPosition(hit.Bullet, hit.HitPoint);
        kill.KillForce = 1;

        RagdollComponent& ragdoll = dummy.Get<RagdollComponent>();
        BulletStuckTag& stuck = hit.Bullet.Get<BulletStuckTag>();
        bool isHead = false;
        // Fills isHead as well as returning what the arrow sticks to, so it has to run before the
        // head check.
        stuck.Other = ragdoll.RagdollHitted(hit.OtherCollider, kill.Source, isHead);
        stuck.RagdollComponent = ragdoll;
        stuck.HasRagdoll = true;

        if (isHead)
            _world->NewEntity().Get<Systems::Headshot>().position = hit.HitPoint;
        if (engine::ParticleSystem* blood = hit.BulletComponent.BloodParticles.Get())
            blood->Play();
    }
}

} // namespace Modules::Velmora
