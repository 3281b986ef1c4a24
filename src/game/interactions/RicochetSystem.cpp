/*
 * Decides what becomes of a bullet once it has collided. The checks run in a fixed order: a
 * consuming object destroys it, an entity it can't bounce off leaves it untouched, a spent bullet
 * is destroyed, and what remains is reflected. A bounce rewrites the bullet's Direction and count,
 * turns its view to match, and may leave a hole, which is an entity of its own with a limited
 * life.
 */
#include "game/interactions/RicochetSystem.h"

#include "bridges/TimerComponents.h"
#include "ecs/Entity.h"
#include "engine/content/Blueprint.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "game/characters/ParticlesCollection.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelFlowComponents.h"
#include "views/ViewComponents.h"
#include "views/ViewElement.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Modules::Velmora {

namespace {

constexpr float BulletHoleSeconds = 6;

void SpawnBulletHole(engine::Scene& scene, ecs::World& world, const engine::Blueprint& hole, const BulletCollided& hit)
{
    // The hole's forward axis points into the surface, against the normal.
    const engine::Quat facing = engine::LookRotation(-hit.HitNormal, engine::Up);
    engine::SceneObject& object = scene.Instantiate(hole, hit.HitPoint, facing);
    auto* element = object.GetBehaviour<ViewHub::ViewElement>();
    // This check comes before the entity is made, so a blueprint without a view element leaves
    // neither an object nor an entity behind.
    if (!element) {
        engine::Log::Errorf("{}: the bullet hole has no view element on its root", hole.Key());
        object.Destroy();
        return;
    }
    ecs::Entity entity = world.NewEntity();
    world.Get<LevelSpawner::LevelEntityTag>(entity);
    // The entity's own countdown takes the mark away with it; a timer on the object would
    // leave the entity pointing at a destroyed view.
    world.Get<Utils::LiveTime>(entity).RemainingTime = BulletHoleSeconds;
    element->Spawn(entity, world);
}

} // namespace

RicochetSystem::RicochetSystem(ecs::World& world, std::shared_ptr<const ParticlesCollection> particlesCollection)
    : _filter(world.Filter<Bullet, BulletCollided, ViewHub::EngineView>().End()),
      _particlesCollection(std::move(particlesCollection))
{
}

void RicochetSystem::Run(ecs::Systems&)
{
    for (ecs::Entity projectile : _filter) {
        const BulletCollided& hit = projectile.Get<BulletCollided>();
        const ecs::Entity other = hit.Other;
        // A null Other passes both entity checks and goes on to the bounce, so Has is not asked of
        // a null entity.
        if (!other.IsNull() && other.Has<ConsumeBullet>()) {
            projectile.Destroy();
            continue;
        }
        if (!other.IsNull() && !other.Has<AbleToRicocheted>())
            continue; // a dummy, the princess, a coin, a rope: the hit systems take it
        Bullet& bullet = projectile.Get<Bullet>();
        // Tested before the decrement: a bullet with 1 left bounces here, drops to 0, and is
        // destroyed at its next bounceable hit.
        if (bullet.RemainingRichochetes <= 0) {
            projectile.Destroy();
            continue;
        }

        if (engine::ParticleSystem* sparks = bullet.RichocheteParticles.Get())
            sparks->Play();
        // The flight stays in the plane of the level.
        engine::Vec3 direction = glm::reflect(bullet.Direction, hit.HitNormal);
        // Direction (0.6, -0.8, 0) on normal (0, 1, 0) reflects to (0.6, 0.8, 0). Dropping z can
        // shorten the vector, so it is normalized below, unless it is too short to divide by its
        // length.
        direction.z = 0;
        if (!std::isfinite(direction.x) || !std::isfinite(direction.y))
            direction = -bullet.Direction; // a broken normal: back the way it came
        else if (glm::length(direction) > 1e-6f)
            direction = glm::normalize(direction);
        bullet.Direction = direction;
        --bullet.RemainingRichochetes;
        if (engine::Transform* view = projectile.Get<ViewHub::EngineView>().Transform.Get()) {
            // With z at 0 the yaw depends only on the sign of x: 90 degrees for x = 0.6, -90 for x
            // = -0.6.
            const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
            view->SetRotation(engine::FromEuler({0, yaw, 0}));
            view->SetPosition(hit.HitPoint);
        }
        if (_particlesCollection && _particlesCollection->BulletHole)
            SpawnBulletHole(_engine->GetScene(), *_world, *_particlesCollection->BulletHole, hit);
    }
}

} // namespace Modules::Velmora
