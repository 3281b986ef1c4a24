/*
 * Turns a live projectile's hit on a princess who has not escaped into her death, then ties the
 * projectile to the struck part and switches her ragdoll on.
 */
#include "game/interactions/PrincessHitProcessing.h"

#include "game/interactions/HitHelpers.h"
#include "game/interactions/PrincessDeath.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/PrincessComponents.h"

namespace Modules::Velmora {

PrincessHitProcessing::PrincessHitProcessing(ecs::World& world)
    : _filter(world.Filter<Princess, BulletHit, RagdollComponent>().Exc<Escaped>().End())
{
}

void PrincessHitProcessing::Run(ecs::Systems&)
{
    for (ecs::Entity princess : _filter) {
        const BulletHit& hit = princess.Get<BulletHit>();
        if (!hit.Bullet.IsAlive())
            continue;
        // A princess already dead still passes the filter: she keeps her first death cause, and
        // the new arrow sticks too.
        KillPrincess(princess, LossReason::PrincessHit);

        RagdollComponent& ragdoll = princess.Get<RagdollComponent>();
        BulletStuckTag& stuck = hit.Bullet.Get<BulletStuckTag>();
        bool isHead = false; // her head counts for nothing more
        stuck.Other = ragdoll.RagdollHitted(hit.OtherCollider, ViewPosition(hit.Bullet, hit.HitPoint), isHead);
        stuck.RagdollComponent = ragdoll;
        stuck.HasRagdoll = true;
        ragdoll.SetMode(true);
    }
}

} // namespace Modules::Velmora
