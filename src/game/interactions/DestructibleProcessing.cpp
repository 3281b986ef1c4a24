/*
 * Breaks props in three passes, for arrow hits, collisions and blasts, the last marked with
 * KillDestructible by BombHitProcessing. Each pass applies its own conditions and hands the prop
 * to DestroyDestructible, which frees the inner object, spawns the effects, destroys the entity
 * and raises the shake and sound requests. Since a prop can match several filters in one frame,
 * the later passes check that it is still alive, so it breaks only once.
 */
#include "game/interactions/DestructibleProcessing.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CameraComponents.h"
#include "game/characters/ImpactFx.h"
#include "game/characters/ParticlesCollection.h"
#include "game/interactions/HitHelpers.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/SoundComponents.h"
#include "services/analytics/VibrationController.h"

namespace Modules::Velmora {

using ViewHub::EngineView;

DestructibleProcessing::DestructibleProcessing(ecs::World& world,
                                               std::shared_ptr<const ParticlesCollection> particlesCollection)
    : _hittedFilter(world.Filter<Destructible, BulletHit, EngineView>().End()),
      _collidiedFilter(world.Filter<Destructible, UPhysics::Collidied, EngineView>().End()),
      _explodedFilter(world.Filter<Destructible, KillDestructible, EngineView>().End()),
      _particlesCollection(std::move(particlesCollection))
{
}

void DestructibleProcessing::Run(ecs::Systems&)
{
    if (_hittedFilter.IsEmpty() && _collidiedFilter.IsEmpty() && _explodedFilter.IsEmpty())
        return;
    // A prop broken by one pass is gone (its entity destroyed) before the next pass looks.
    for (ecs::Entity prop : _hittedFilter) {
        // A copy, so the settings passed on do not refer to a component of the entity that is
        // about to be destroyed.
        const Destructible victim = prop.Get<Destructible>();
        // Only a prop with IsConsumeBullet uses the arrow up; otherwise the arrow is left alive
        // and the prop breaks all the same.
        if (ecs::Entity bullet = prop.Get<BulletHit>().Bullet; victim.IsConsumeBullet && bullet.IsAlive())
            bullet.Destroy();
        DestroyDestructible(victim, prop, ViewPosition(prop, engine::Vec3(0)));
    }
    for (ecs::Entity prop : _collidiedFilter) {
        const Destructible victim = prop.Get<Destructible>();
        // Collectable wins over DestructByCollision: with both set, a crash leaves the prop whole.
        if (prop.IsAlive() && victim.DestructByCollision && !victim.Collectable)
            DestroyDestructible(victim, prop, ViewPosition(prop, engine::Vec3(0)));
    }
    for (ecs::Entity prop : _explodedFilter) {
        const Destructible victim = prop.Get<Destructible>();
        // Blasts need no opt-in flag as collisions do; being collectable is the only thing that
        // spares a prop here.
        if (prop.IsAlive() && !victim.Collectable)
            DestroyDestructible(victim, prop, ViewPosition(prop, engine::Vec3(0)));
    }
}

void DestructibleProcessing::DestroyDestructible(const Destructible& victim, ecs::Entity entity,
                                                 const engine::Vec3& position)
{
    if (engine::Collider* inner = victim.InnerObjectCollider.Get()) {
        // Out of the prop and into the level, where it stays once the prop is gone.
        engine::Transform& transform = inner->GetTransform();
        // Moves the inner object up one level, to its grandparent: Level > Crate > Gem becomes
        // Level > Gem. This must happen before the entity is destroyed, or the object would go
        // with the prop's hierarchy. An object without a parent stays where it is.
        if (engine::Transform* parent = transform.Parent())
            transform.SetParent(parent->Parent(), true);
        inner->SetEnabled(true);
        // The body is optional. With one, gravity and the end of kinematic mode let the object
        // fall; without one, only its collider is switched on.
        if (engine::Rigidbody* body = victim.InnerObjectRbody.Get()) {
            body->UseGravity = true;
            body->IsKinematic = false;
        }
    }
    // Raised on an entity of its own, so the signal outlives the collectable destroyed below.
    if (victim.Collectable)
        _world->NewEntity().Get<CollectableItemDestroyedTag>();
    if (_particlesCollection) {
        engine::Scene& scene = _engine->GetScene();
        if (victim.Collectable)
            ParticlesCollection::Spawn(scene, _particlesCollection->Collectible, "Collectible", position + offset);
        else
            ParticlesCollection::Spawn(scene, _particlesCollection->Destructable, "Destructable", position + offset);
    }
    // Splinters come on top of the particles, and only for ordinary props.
    if (ImpactFx* fx = ImpactFx::Instance(); fx && !victim.Collectable)
        fx->Splinter(position + offset);
    entity.Destroy();

    // Shorter and weaker than a bomb's shake: 0.2 seconds at amplitude 0.5, against 0.5 seconds at
    // 1. Shake, vibration and sound are the same for collectables and ordinary props.
    _world->NewEntity().Get<CameraUtils::ShakeCamera>() =
        {.ShakeDuration = 0.2f, .ShakeAmplitude = 0.5f, .ShakeFrequency = 2};
    if (auto* haptics = VibrationController::Instance())
        haptics->SmallVibrate();
    _world->NewEntity().Get<SoundRequest>().Name = "hit_wood";
}

} // namespace Modules::Velmora
