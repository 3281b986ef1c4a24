#include "game/shooting/BulletTrajectorySystem.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/core/Transform.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShotMath.h"
#include "root/components/CharacterComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Shooting {

using UPhysics::LineRendererComponent;
using ViewHub::EngineView;

BulletTrajectorySystem::BulletTrajectorySystem(ecs::World& world, std::shared_ptr<const ShootingConfig> config)
    : _config(config ? std::move(config) : std::make_shared<const ShootingConfig>()), _world(world),
      _aiming(world.Filter<AimingTarget, Aiming, LineRendererComponent, EngineView>().End()),
      _noAiming(world.Filter<AimingTarget, LineRendererComponent>().Exc<Aiming>().End()),
      _playerNoAimingAiming(world.Filter<Player, LineRendererComponent>().Exc<AimingTarget>().End()),
      _show(world.Filter<DoAimEnter>().End()), _hide(world.Filter<DoAimExit>().End())
{
}

void BulletTrajectorySystem::Draw(engine::LineRenderer& line, float angle, float force, const ShootingConfig& config)
{
    constexpr float step = 0.016666668f;
    const engine::Vec3 gravityStep(0, -config.BulletGravityModifier / 60.0f, 0);
    const engine::Transform& transform = line.GetTransform();
    engine::Vec3 point = transform.Position();
    engine::Vec3 velocity = ShotMath::ShotDirection(angle) * (config.BulletSpeed * force);

    line.SetPositionCount(PointCount);
    // A renderer in local space gets the same world path.
    auto place = [&](int index, const engine::Vec3& world) {
        line.SetPosition(index, line.UseWorldSpace ? world : transform.InverseTransformPoint(world));
    };
    place(0, point);
    for (int k = 0; k + 1 < PointCount; ++k) {
        velocity += gravityStep;
        const float speed = glm::length(velocity);
        if (speed > 0)
            point += velocity / speed * (speed * step);
        place(k + 1, point);
    }
}

void BulletTrajectorySystem::Run(ecs::Systems&)
{
    for (ecs::Entity e : _playerNoAimingAiming)
        if (auto* line = _world.Get<LineRendererComponent>(e).LineRenderer.Get())
            line->SetEnabled(false);
    if (!_hide.IsEmpty())
        for (ecs::Entity e : _noAiming)
            if (auto* line = _world.Get<LineRendererComponent>(e).LineRenderer.Get())
                line->SetEnabled(false);

    const bool show = !_show.IsEmpty();
    for (ecs::Entity e : _aiming) {
        engine::LineRenderer* line = _world.Get<LineRendererComponent>(e).LineRenderer.Get();
        if (!line)
            continue;
        Aiming& aiming = _world.Get<Aiming>(e);
        // Where letting go puts the bow down, no path is promised.
        if (aiming.Cancelling)
            line->SetEnabled(false);
        else if (show || aiming.PreviewHidden)
            line->SetEnabled(true);
        aiming.PreviewHidden = aiming.Cancelling;
        const engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        const float angle = ShotMath::ShotAngle(aiming.AimPosition, view ? ShotMath::Yaw(view->Rotation()) : 0.0f);
        Draw(*line, angle, aiming.force, *_config);
    }
}

} // namespace Modules::Velmora::Shooting
