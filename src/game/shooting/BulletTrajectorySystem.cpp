/*
 * Run decides which aim lines are visible, then redraws the line of each aiming shooter from its
 * current aim and force. Draw steps a simulated arrow forward, casting each step through
 * BulletCollisionRaycaster::CastFlight, and Classify tells it whether a hit is ignored, bounces
 * the path or ends it. Visibility changes on the DoAimEnter and DoAimExit signals and on
 * Aiming::Cancelling, with PreviewHidden carrying the last cancelling state from one frame to the
 * next.
 */
#include "game/shooting/BulletTrajectorySystem.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/BulletCollisionRaycaster.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShotMath.h"
#include "root/components/CharacterComponents.h"
#include "root/components/ProjectileComponents.h"
#include "views/EntityRef.h"
#include "views/ViewComponents.h"

#include <cmath>

namespace Modules::Velmora::Shooting {

using UPhysics::LineRendererComponent;
using ViewHub::EngineView;

BulletTrajectorySystem::BulletTrajectorySystem(ecs::World& world, std::shared_ptr<const ShootingConfig> config,
                                               engine::Engine* engine)
    : _config(config ? std::move(config) : std::make_shared<const ShootingConfig>()), _engine(engine), _world(world),
      _aiming(world.Filter<AimingTarget, Aiming, LineRendererComponent, EngineView>().End()),
      _noAiming(world.Filter<AimingTarget, LineRendererComponent>().Exc<Aiming>().End()),
      _playerNoAimingAiming(world.Filter<Player, LineRendererComponent>().Exc<AimingTarget>().End()),
      _show(world.Filter<DoAimEnter>().End()), _hide(world.Filter<DoAimExit>().End())
{
}

// The path uses fixed steps of a sixtieth of a second, so its shape does not depend on the frame
// rate. With BulletSpeed 40 and force 0.5 the start speed is 20, about 0.33 units a step. Without
// obstacles the free arc runs through all PointCount points.
void BulletTrajectorySystem::Draw(engine::LineRenderer& line, float angle, float force, const ShootingConfig& config,
                                  const Obstacles* obstacles)
{
    constexpr float step = 0.016666668f;
    const engine::Vec3 gravityStep(0, -config.BulletGravityModifier / 60.0f, 0);
    const engine::Transform& transform = line.GetTransform();
    engine::Vec3 point = transform.Position();
    engine::Vec3 velocity = ShotMath::ShotDirection(angle) * (config.BulletSpeed * force);

    // An earlier draw may have cut the count short at a hit, so it is restored before points are
    // placed.
    line.SetPositionCount(PointCount);
    // A renderer in local space gets the same world path.
    auto place = [&](int index, const engine::Vec3& world) {
        line.SetPosition(index, line.UseWorldSpace ? world : transform.InverseTransformPoint(world));
    };
    place(0, point);
    bool bounced = false;
    for (int k = 0; k + 1 < PointCount; ++k) {
        velocity += gravityStep;
        const float speed = glm::length(velocity);
        // Without speed there is no direction to divide out; repeating the point keeps this index
        // from showing a stale position.
        if (!(speed > 0)) {
            place(k + 1, point);
            continue;
        }
        const engine::Vec3 direction = velocity / speed;
        std::optional<engine::RaycastHit> hit;
        if (obstacles)
            hit = BulletCollisionRaycaster::CastFlight(obstacles->Physics, config, point, direction, speed * step,
                                                     obstacles->Camera);
        const HitKind kind = hit && obstacles ? Classify(*hit, obstacles->World, config) : HitKind::None;
        if (kind == HitKind::None) {
            point += direction * (speed * step);
            place(k + 1, point);
            continue;
        }
        // The line ends where the arrow would stop, or shows the first bounce and ends at
        // whatever the bounce meets.
        place(k + 1, hit->Point);
        // Indices 0 to k + 1 are filled by now, so a stop at k = 4 leaves six points.
        if (kind == HitKind::Stops || bounced) {
            line.SetPositionCount(k + 2);
            return;
        }
        bounced = true;
        // A direction of (0.6, -0.8, 0) on a normal of (0, 1, 0) leaves as (0.6, 0.8, 0). Dropping
        // z keeps the bounce in the plane of the side view; if a NaN normal or a bounce purely
        // along z leaves nothing usable, the path turns straight back. Speed is kept, and the
        // unused rest of the step is dropped.
        engine::Vec3 away = glm::reflect(direction, hit->Normal);
        away.z = 0;
        if (!std::isfinite(away.x) || !std::isfinite(away.y) || glm::length(away) < 1e-6f)
            away = -direction;
        velocity = glm::normalize(away) * speed;
        point = hit->Point;
    }
}

// The order of the tests matters: the player must be let through before the entity test, which
// would otherwise stop the line at him. ConsumeBullet wins over AbleToRicocheted, and a collider
// whose entity is dead counts as level geometry.
BulletTrajectorySystem::HitKind BulletTrajectorySystem::Classify(const engine::RaycastHit& hit, ecs::World& world,
                                                                  const ShootingConfig& config)
{
    // As the flight treats it: the archer lets his own arrows through, level geometry and
    // ricochet surfaces bounce them while the budget lasts, everything else takes them.
    const engine::Collider* collider = hit.Collider.Get();
    const ecs::Entity other = collider ? ViewHub::EntityRef::Of(collider->GetSceneObject()) : ecs::Entity::Null();
    const bool entity = !other.IsNull() && world.IsAlive(other);
    if (entity && world.Has<Player>(other))
        return HitKind::None;
    if (entity && (world.Has<ConsumeBullet>(other) || !world.Has<AbleToRicocheted>(other)))
        return HitKind::Stops;
    return config.MaxRicochetes > 0 ? HitKind::Bounces : HitKind::Stops;
}

void BulletTrajectorySystem::Run(ecs::Systems&)
{
    for (ecs::Entity e : _playerNoAimingAiming)
        if (auto* line = _world.Get<LineRendererComponent>(e).LineRenderer.Get())
            line->SetEnabled(false);
    // Lines of shooters that stopped aiming are switched off on the exit signal alone, unlike
    // those above, which are switched off every frame.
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
        // Remembering the state lets the line come back once the pointer leaves the cancel zone,
        // when no new DoAimEnter arrives to show it.
        aiming.PreviewHidden = aiming.Cancelling;
        const engine::Transform* view = _world.Get<EngineView>(e).Transform.Get();
        const float angle = ShotMath::ShotAngle(aiming.AimPosition, view ? ShotMath::Yaw(view->Rotation()) : 0.0f);
        // The path is redrawn even while the line is hidden, so it is current when it reappears.
        // Without physics it is drawn as a free arc.
        if (engine::PhysicsWorld* physics = _engine ? _engine->Module<engine::PhysicsWorld>() : nullptr) {
            const Obstacles obstacles{*physics, _world, BulletCollisionRaycaster::CameraPosition(_engine, _camera)};
            Draw(*line, angle, aiming.force, *_config, &obstacles);
        } else {
            Draw(*line, angle, aiming.force, *_config);
        }
    }
}

} // namespace Modules::Velmora::Shooting
