/*
 * Schedules projectiles for destruction once they carry the signal that they became invisible.
 */
#include "game/shooting/BulletDestroySystem.h"

#include "bridges/PhysicsComponents.h"
#include "bridges/TimerComponents.h"
#include "ecs/Entity.h"
#include "root/components/ProjectileComponents.h"

namespace Modules::Velmora::Shooting {

BulletDestroySystem::BulletDestroySystem(ecs::World& world)
    : _world(world),
      _invisible(world.Filter<Bullet, UPhysics::BecomeInvisibleSignal>().Exc<Utils::DestroyTag>().End())
{
}

void BulletDestroySystem::Run(ecs::Systems&)
{
    // The filter excludes DestroyTag, so once Get has added it, a repeated signal cannot restart
    // the delay.
    for (ecs::Entity e : _invisible)
        _world.Get<Utils::DestroyTag>(e).DestroyTime = DestroyDelay;
}

} // namespace Modules::Velmora::Shooting
