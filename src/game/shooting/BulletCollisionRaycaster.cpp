/*
 * Run casts one frame of flight for each projectile that is not stuck and passes a hit to Collide
 * through _hit, which Collide reads without checking. CastFlight and CameraPosition are static and
 * touch no members, so the aim preview can call them with its own camera cache. Collide fills the
 * projectile's record first, then decides from the collider's owner whether the record stays and
 * whether the owner gets a BulletHit.
 */
#include "game/shooting/BulletCollisionRaycaster.h"

#include "ecs/Entity.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/ShootingConfig.h"
#include "root/components/CharacterComponents.h"
#include "views/EntityRef.h"
#include "views/ViewComponents.h"

#include <cmath>

namespace Modules::Velmora::Shooting {

using ViewHub::EngineView;

// Stuck projectiles are filtered out, so an arrow in a body does not hit that body again each
// frame. A null config falls back to a default one.
BulletCollisionRaycaster::BulletCollisionRaycaster(ecs::World& world, std::shared_ptr<const ShootingConfig> config,
                                                   engine::Engine* engine)
    : _config(config ? std::move(config) : std::make_shared<const ShootingConfig>()), _engine(engine), _world(world),
      _filter(world.Filter<Bullet, EngineView>().Exc<BulletStuck>().End())
{
    if (engine::Camera* camera = engine ? engine::Camera::Main(*engine) : nullptr)
        cameraTransform = &camera->GetTransform();
}

// The cache belongs to the caller and is refreshed in place; a reference whose camera has gone
// tests false, so the search runs only while none is held.
engine::Vec3 BulletCollisionRaycaster::CameraPosition(engine::Engine* engine, engine::Ref<engine::Transform>& cached)
{
    // The camera taken at the start may have gone with a scene change.
    if (!cached && engine)
        if (engine::Camera* camera = engine::Camera::Main(*engine))
            cached = &camera->GetTransform();
    if (const engine::Transform* camera = cached.Get())
        return camera->Position();
    return {0, 0, -1e4f}; // where the side view's camera would be
}

// The first ray to meet something wins, not the closest hit of the three. Side rays keep direction
// and length and shift just the start: with the camera at (0, 0, -10) and the tip at the origin
// they start at z -0.4, then 0.4.
std::optional<engine::RaycastHit> BulletCollisionRaycaster::CastFlight(engine::PhysicsWorld& physics,
                                                                      const ShootingConfig& config,
                                                                      const engine::Vec3& tip,
                                                                      const engine::Vec3& direction, float length,
                                                                      const engine::Vec3& camera)
{
    const uint32_t mask = config.ShootingLayerMask.Bits;
    std::optional<engine::RaycastHit> hit = physics.Raycast(tip, direction, length, mask);
    if (hit || !config.ThripleRaycasing)
        return hit;
    const engine::Vec3 towardTip = tip - camera;
    const float distance = glm::length(towardTip);
    // The fixed axis avoids a division by zero when the camera stands exactly at the tip.
    const engine::Vec3 c = distance > 0 ? towardTip / distance : engine::Vec3(0, 0, 1);
    hit = physics.Raycast(tip - c * SideRayOffset, direction, length, mask);
    if (!hit)
        hit = physics.Raycast(tip + c * SideRayOffset, direction, length, mask);
    return hit;
}

void BulletCollisionRaycaster::Run(ecs::Systems&)
{
    engine::PhysicsWorld* physics = _engine ? _engine->Module<engine::PhysicsWorld>() : nullptr;
    if (!physics)
        return;
    const float dt = _time->DeltaTime;
    for (ecs::Entity e : _filter) {
        const Bullet& bullet = _world.Get<Bullet>(e);
        const float length = bullet.Speed * dt;
        // The negated comparison also skips a NaN length. At speed 30 a frame of 0.02 seconds
        // gives a ray of 0.6; a frame of zero time casts nothing.
        if (!(length > 0) || glm::dot(bullet.Direction, bullet.Direction) < 1e-12f)
            continue; // a ray of no length meets nothing
        const engine::Transform* tipTransform = bullet.ForwardPoint.Get();
        if (!tipTransform)
            tipTransform = _world.Get<EngineView>(e).Transform.Get();
        if (!tipTransform)
            continue;
        _hit = CastFlight(*physics, *_config, tipTransform->Position(), bullet.Direction, length,
                          CameraPosition(_engine, cameraTransform));
        if (_hit)
            Collide(e);
    }
}

void BulletCollisionRaycaster::Collide(ecs::Entity projectile)
{
    const engine::RaycastHit& hit = *_hit;
    auto& collided = _world.Get<BulletCollided>(projectile);
    collided.HitNormal = hit.Normal;
    collided.HitPoint = hit.Point;
    collided.Collider = hit.Collider;
    if (std::isnan(hit.Normal.x))
        engine::Log::Warning("Oups!");

    engine::Collider* collider = hit.Collider.Get();
    ecs::Entity other = collider ? ViewHub::EntityRef::Of(collider->GetSceneObject()) : ecs::Entity::Null();
    // A view whose entity has gone counts as plain geometry.
    if (other.IsNull() || !_world.IsAlive(other)) {
        collided.Other = ecs::Entity::Null();
        return;
    }
    const Bullet& bullet = _world.Get<Bullet>(projectile);
    // This has to come before the BulletHit is written, so that neither side keeps a trace of the
    // contact. Projectiles from other sources carry on and hit the player.
    if (bullet.Source == BulletSource::Player && _world.Has<Player>(other)) {
        _world.Del<BulletCollided>(projectile); // the player's own arrow passes through
        return;
    }
    collided.Other = other;
    auto& record = _world.Get<BulletHit>(other);
    record.Bullet = projectile;
    record.HitDirection = bullet.Direction;
    record.HitPoint = hit.Point;
    record.Impulse = bullet.Impulse;
    record.OtherCollider = hit.Collider;
    // Stored by value, so the flight data at the hit stays readable whatever later happens to the
    // projectile.
    record.BulletComponent = bullet;
}

} // namespace Modules::Velmora::Shooting
