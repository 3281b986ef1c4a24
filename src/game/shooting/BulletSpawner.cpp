/*
 * Turns a permitted aim release into a flying arrow and the bookkeeping of a shot. Run hands each
 * ready shooter to Fire, which works out the angle, lets Build create and bind the arrow, and then
 * writes its flight values. Reloading is the lock between shots: Fire adds it, and Run removes it
 * once AimingExit is gone.
 */
#include "game/shooting/BulletSpawner.h"

#include "bridges/TimerComponents.h"
#include "ecs/Entity.h"
#include "engine/content/Blueprint.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/shooting/AimingComponents.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShotMath.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/ScreenComponents.h"
#include "services/analytics/AnalyticsManager.h"
#include "views/ViewComponents.h"
#include "views/ViewElement.h"

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

// The arrow blueprint is read through _config, so _config must stay declared before projectile in
// the class: members are initialized in declaration order.
BulletSpawner::BulletSpawner(ecs::World& world, std::shared_ptr<const ShootingConfig> config, engine::Engine* engine)
    : _config(config ? std::move(config) : std::make_shared<const ShootingConfig>()), projectile(_config->Arrow),
      _engine(engine), _world(world),
      _filter(world.Filter<AimingExit, ShootingTarget, EngineView>().Exc<Reloading>().End()),
      _reloading(world.Filter<Reloading>().Exc<AimingExit>().End()), _bulletsInfo(world.Filter<BulletsInfo>().End()),
      _gameplay(world.Filter<EventGroup::GameplayState>().End())
{
}

void BulletSpawner::Run(ecs::Systems&)
{
    // This return also skips the release of Reloading, so a shooter locked when the round ends
    // stays locked until gameplay resumes.
    if (_gameplay.IsEmpty())
        return;
    // A shooter that has just fired still has AimingExit, so the loop below, which excludes it,
    // does not unlock the shooter while that exit lasts.
    for (ecs::Entity shooter : _filter)
        if (_world.Get<AimingExit>(shooter).CanShoot)
            Fire(shooter);
    for (ecs::Entity shooter : _reloading)
        _world.Del<Reloading>(shooter);
}

void BulletSpawner::Fire(ecs::Entity shooter)
{
    const ShootingConfig& config = *_config;
    const AimingExit exit = _world.Get<AimingExit>(shooter);
    const engine::Transform* view = _world.Get<EngineView>(shooter).Transform.Get();
    const float angle = ShotMath::ShotAngle(exit.LastAimValue, view ? ShotMath::Yaw(view->Rotation()) : 0.0f);
    const engine::Vec3 direction = ShotMath::ShotDirection(angle);

    const engine::Transform* shootPoint = _world.Get<ShootingTarget>(shooter).ShootPoint.Get();
    // Falls back from the shoot point to the shooter's view and then to the origin. Flattening
    // then turns (2, 1.5, 0.3) into (2, 1.5, 0).
    engine::Vec3 position = shootPoint ? shootPoint->Position() : view ? view->Position() : engine::Vec3(0);
    position.z = 0;

    if (ecs::Entity arrow = Build(position, angle); !arrow.IsNull()) {
        auto& bullet = _world.Get<Bullet>(arrow);
        // A BulletSpeed of 20 released at force 0.5 leaves at speed 10.
        bullet.Speed = config.BulletSpeed * exit.LastAimForce;
        bullet.Direction = direction;
        bullet.RemainingRichochetes = config.MaxRicochetes;
        bullet.GravityModifier = config.BulletGravityModifier;
        bullet.Impulse = config.BulletImpulse;
        _world.Get<Utils::LiveTime>(arrow).RemainingTime = config.BulletLiveTime;
        _world.Get<LevelSpawner::LevelEntityTag>(arrow);
    }
    // From here on everything happens even when no arrow was built: the shooter still animates and
    // reloads, and the shot is still counted.
    _world.Get<Animations::ShootAnimationTag>(shooter);
    _world.Get<Reloading>(shooter);
    _world.Get<DoShoot>(shooter);
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->Shoot();
    CountShot();
}

ecs::Entity BulletSpawner::Build(const engine::Vec3& position, float angle)
{
    // The flag limits the error to one log line; later shots return the null entity silently.
    if (!projectile || !_engine) {
        if (!_reportedNoArrow)
            engine::Log::Errorf("BulletSpawner: {}; shots fire nothing",
                                projectile ? "no engine to build arrows in"
                                           : "the shooting configuration names no Arrow blueprint");
        _reportedNoArrow = true;
        return ecs::Entity::Null();
    }
    // Facing its flight from the start, so that the tip's first ray leaves from the plane of
    // play; for a level shot this is the yaw of the shot angle.
    return SpawnProjectile(_world, *_engine, *projectile, position, engine::LookRotation(ShotMath::ShotDirection(angle)));
}

ecs::Entity BulletSpawner::SpawnProjectile(ecs::World& world, engine::Engine& engine, const engine::Blueprint& blueprint,
                                           const engine::Vec3& position, const engine::Quat& rotation)
{
    engine::SceneObject& copy = engine.GetScene().Instantiate(blueprint, position, rotation);
    auto* element = copy.GetBehaviour<ViewHub::ViewElement>();
    // The entity is created only after this check, and the copy is destroyed on failure, so a
    // faulty blueprint leaves neither an empty entity nor an unbound object in the scene.
    if (!element) {
        engine::Log::Errorf("{} has no view element at its root; the projectile is not bound", blueprint.Key());
        copy.Destroy();
        return ecs::Entity::Null();
    }
    ecs::Entity arrow = world.NewEntity();
    element->Spawn(arrow, world);
    return arrow;
}

void BulletSpawner::CountShot()
{
    for (ecs::Entity level : _bulletsInfo) {
        auto& info = _world.Get<BulletsInfo>(level);
        // With one shot left the count drops to 0 and the whole record is removed, so info must
        // not be used afterwards. The UI update is still sent, on an entity of its own.
        if (--info.BulletsAmmount <= 0)
            _world.Del<BulletsInfo>(level);
        _world.Get<UICoreECS::UIUpdate>(_world.NewEntity());
    }
}

} // namespace Modules::Velmora::Shooting
