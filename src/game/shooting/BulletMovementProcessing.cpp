#include "game/shooting/BulletMovementProcessing.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/ShotMath.h"
#include "views/ViewComponents.h"

#include <algorithm>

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
        BulletStep& step = _world.Get<BulletStep>(e);
        if (step.Velocity != bullet.Direction * bullet.Speed)
            step.Left = 0; // bounced or newly aimed: a fresh step from its new course
        engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        engine::Vec3 position = view ? view->Position() : engine::Vec3(0);
        for (float remaining = dt; remaining > 0;) {
            if (step.Left <= 0) {
                const engine::Vec3 velocity =
                    bullet.Direction * bullet.Speed + engine::Vec3(0, -1, 0) * (bullet.GravityModifier * ShotMath::FlightStep);
                const float speed = glm::length(velocity);
                if (speed > 0) {
                    bullet.Direction = velocity / speed;
                    bullet.Speed = speed;
                }
                step.Left = ShotMath::FlightStep;
            }
            const float flown = std::min(remaining, step.Left);
            position += bullet.Direction * (bullet.Speed * flown);
            remaining -= flown;
            step.Left -= flown;
            if (step.Left < ShotMath::FlightStep * 1e-4f)
                step.Left = 0; // a crumb of float rounding is not worth a turn of its own
        }
        step.Velocity = bullet.Direction * bullet.Speed;
        if (view)
            view->SetPositionAndRotation(position, engine::LookRotation(bullet.Direction, engine::Up));
    }
}

} // namespace Modules::Velmora::Shooting
