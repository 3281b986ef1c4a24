/*
 * Applies gravity to each unstuck projectile's velocity, then moves and turns its view by the
 * result.
 */
#include "game/shooting/BulletMovementProcessing.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/BulletComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

BulletMovementProcessing::BulletMovementProcessing(ecs::World& world)
    : _world(world), _filter(world.Filter<Bullet, EngineView>().Exc<BulletStuck>().End())
{
}

void BulletMovementProcessing::Run(ecs::Systems&)
{
    const float dt = _time->DeltaTime;
    for (ecs::Entity e : _filter) {
        auto& bullet = _world.Get<Bullet>(e);
        // Direction (1, 0, 0), speed 10, modifier 10 and a frame of 0.1 s give (10, -1, 0), a
        // speed of about 10.05.
        const engine::Vec3 velocity = bullet.Direction * bullet.Speed + engine::Vec3(0, -1, 0) * (bullet.GravityModifier * dt);
        const float speed = glm::length(velocity);
        // A zero velocity has no direction to normalize.
        if (speed > 0) {
            bullet.Direction = velocity / speed;
            bullet.Speed = speed;
        }
        engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        // Direction and Speed have been updated by now, even for a projectile without a view.
        if (!view)
            continue;
        view->SetPositionAndRotation(view->Position() + bullet.Direction * (bullet.Speed * dt),
                                     engine::LookRotation(bullet.Direction, engine::Up));
    }
}

} // namespace Modules::Velmora::Shooting
