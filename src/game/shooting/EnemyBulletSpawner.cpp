/*
 * Turns a gunner's due shot into arrows and moves its firing cycle on. Run first fires the gunners
 * marked DoEnemyShoot, then counts down the reloads, then the delayed shots; a delay that ends
 * sets the mark, which the firing pass picks up in the next run. Fire builds the arrows, swaps the
 * mark for EnemyReloading and leaves a sound request and a record of the shot. The cycle's state
 * lives in the gunners' components, not in this system.
 */
#include "game/shooting/EnemyBulletSpawner.h"

#include "bridges/TimerComponents.h"
#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/BulletSpawner.h"
#include "game/shooting/DummyGunnerSystem.h"
#include "game/shooting/GunnerComponents.h"
#include "game/shooting/ShootingConfig.h"
#include "root/RunRecorder.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/SoundComponents.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

// A null config is replaced by a default one, which has no Arrow, so Fire then reports that and
// builds nothing. The firing filter leaves out reloading gunners: a mark set during a reload waits
// until the reload ends.
EnemyBulletSpawner::EnemyBulletSpawner(ecs::World& world, std::shared_ptr<const ShootingConfig> config,
                                       engine::Engine* engine)
    : _config(config ? std::move(config) : std::make_shared<const ShootingConfig>()), _engine(engine), _world(world),
      _filter(world.Filter<DoEnemyShoot, ShootingTarget, EngineView, GunnerDummy>().Exc<EnemyReloading>().End()),
      _reloading(world.Filter<GunnerDummy, EnemyReloading>().End()),
      _delayedShot(world.Filter<GunnerDummy, DoEnemyDelayedShot>().End()),
      _player(world.Filter<Player, EngineView>().End()), _gameplay(world.Filter<EventGroup::GameplayState>().End())
{
}

void EnemyBulletSpawner::Run(ecs::Systems&)
{
    // Outside a round nothing counts down, so pending shots and reloads keep their remaining time.
    if (_gameplay.IsEmpty())
        return;
    const float dt = _t ? _t->DeltaTime : 0.0f;
    for (ecs::Entity gunner : _filter)
        Fire(gunner);
    for (ecs::Entity gunner : _reloading) {
        float& timer = _world.Get<EnemyReloading>(gunner).ReloadTimer;
        timer -= dt;
        if (timer <= 0)
            _world.Del<EnemyReloading>(gunner);
    }
    for (ecs::Entity gunner : _delayedShot) {
        float& delay = _world.Get<DoEnemyDelayedShot>(gunner).Delay;
        delay -= dt;
        if (delay <= 0) {
            _world.Del<DoEnemyDelayedShot>(gunner);
            // Get is called for its effect of adding the component; the value is not needed.
            _world.Get<DoEnemyShoot>(gunner);
        }
    }
}

void EnemyBulletSpawner::Fire(ecs::Entity gunner)
{
    const engine::Transform* view = _world.Get<EngineView>(gunner).Transform.Get();
    const engine::Transform* shootPoint = _world.Get<ShootingTarget>(gunner).ShootPoint.Get();
    // Without a shoot point the arrow leaves from the view, and without a view from the world
    // origin.
    const engine::Vec3 from = shootPoint ? shootPoint->Position() : view ? view->Position() : engine::Vec3(0);
    const engine::Vec3 viewPosition = view ? view->Position() : from;
    const auto& arrowBlueprint = _config->Arrow;
    // The flag keeps the error to one log entry, since every later shot would repeat it.
    if ((!arrowBlueprint || !_engine) && !_reportedNoArrow) {
        engine::Log::Errorf("EnemyBulletSpawner: {}; gunners fire nothing",
                            arrowBlueprint ? "no engine to build arrows in"
                                           : "the shooting configuration names no Arrow blueprint");
        _reportedNoArrow = true;
    }

    for (ecs::Entity player : _player) {
        const engine::Vec3 target = DummyGunnerSystem::TargetPoint(_world, player);
        const engine::Vec3 toTarget = target - from;
        // A target exactly at the start gives no direction, and normalizing a zero vector would
        // yield NaN.
        const engine::Vec3 n = glm::length(toTarget) > 0 ? glm::normalize(toTarget) : engine::Vec3(0);
        // Level flight: the height is dropped, and the length with it.
        const engine::Vec3 direction{n.x, 0, n.z};
        if (!arrowBlueprint || !_engine)
            continue;
        // Facing its flight from the start, as the player's arrows do.
        const engine::Quat rotation = glm::length(direction) > 1e-6f ? engine::LookRotation(glm::normalize(direction))
                                                                     : engine::Quat(1, 0, 0, 0);
        ecs::Entity arrow = BulletSpawner::SpawnProjectile(_world, *_engine, *arrowBlueprint, from, rotation);
        if (arrow.IsNull())
            continue;
        auto& bullet = _world.Get<Bullet>(arrow);
        // Not unit length in general: a target 3 units across and 4 up gives (0.6, 0, 0).
        bullet.Direction = direction;
        bullet.Speed = _config->BulletSpeed;
        bullet.RemainingRichochetes = 0;
        bullet.Source = BulletSource::Enemy;
        // The distance is taken from the view, not the shoot point: 10 units give 5 seconds.
        _world.Get<Utils::LiveTime>(arrow).RemainingTime = LifePerUnit * glm::distance(viewPosition, target);
        _world.Get<LevelSpawner::LevelEntityTag>(arrow);
    }
    // Reached even when no arrow was made, so the gunner still reloads instead of firing again in
    // the next run.
    _world.Get<SoundRequest>(_world.NewEntity()) = {"bow_release", 0.8f};
    _world.Get<EnemyReloading>(gunner).ReloadTimer = ReloadTime;
    _world.Del<DoEnemyShoot>(gunner);

    if (RunRecorder* recorder = _engine ? _engine->TryService<RunRecorder>() : nullptr) {
        // Recorded frames count from 0: a frameCount of 5 is stored as 4.
        const auto frames = _engine->GetTime().frameCount;
        const engine::SceneObject* object = view ? &view->GetSceneObject() : nullptr;
        recorder->EnemyShot(frames > 0 ? int(frames - 1) : 0, object ? object->Name() : std::string());
    }
}

} // namespace Modules::Velmora::Shooting
