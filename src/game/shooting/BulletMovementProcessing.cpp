#include "game/shooting/BulletMovementProcessing.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "game/shooting/BulletComponents.h"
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
    // The length of a full-speed frame step: this frame before the clock's scale.
    const float stepTime = std::max(_time->FrameTime, dt);
    for (ecs::Entity e : _filter) {
        auto& bullet = _world.Get<Bullet>(e);
        BulletStep& step = _world.Get<BulletStep>(e);
        // A bounce or a new shot turned it: the next step starts from its new course.
        if (step.Velocity != bullet.Direction * bullet.Speed)
            step.Left = 0;
        engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        engine::Vec3 position = view ? view->Position() : engine::Vec3(0);
        float remaining = dt;
        while (remaining > 0 && stepTime > 0) {
            if (step.Left <= 0) {
                const engine::Vec3 velocity = bullet.Direction * bullet.Speed + engine::Vec3(0, -1, 0) * (bullet.GravityModifier * stepTime);
                const float speed = glm::length(velocity);
                if (speed > 0) {
                    bullet.Direction = velocity / speed;
                    bullet.Speed = speed;
                }
                step.Left = stepTime;
            }
            const float flown = std::min(remaining, step.Left);
            position += bullet.Direction * (bullet.Speed * flown);
            step.Left -= flown;
            remaining -= flown;
            // Float crumbs of a step are not worth a turn of their own.
            if (step.Left < stepTime * 1e-4f)
                step.Left = 0;
        }
        step.Velocity = bullet.Direction * bullet.Speed;
        if (!view)
            continue;
        view->SetPositionAndRotation(position, engine::LookRotation(bullet.Direction, engine::Up));
    }
}

} // namespace Modules::Velmora::Shooting
