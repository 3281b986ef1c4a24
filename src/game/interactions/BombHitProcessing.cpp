/*
 * Collects the bombs that were shot or struck by something that kills by collision, then detonates
 * each of them once. A detonation mostly leaves marks and requests for others to act on: kill
 * marks on dummies and props, cut marks on ropes, and new entities asking for camera shake and
 * sound. Loose bodies are pushed directly, and the princess goes through KillPrincess. What is
 * reached is decided by the distance between view positions, compared with the bomb's own radius.
 */
#include "game/interactions/BombHitProcessing.h"

#include "bridges/PhysicsComponents.h"
#include "ecs/Entity.h"
#include "engine/graphics/CameraImpulseSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CameraComponents.h"
#include "game/characters/DummyDestructForceConfig.h"
#include "game/characters/ParticlesCollection.h"
#include "game/characters/RagdollComponent.h"
#include "root/RunRecording.h"
#include "game/interactions/HitHelpers.h"
#include "game/interactions/PrincessDeath.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/SoundComponents.h"
#include "services/analytics/VibrationController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

namespace Modules::Velmora {

using ViewHub::EngineView;

namespace {

// The way from the blast to `to`; straight up when they coincide.
engine::Vec3 Away(const engine::Vec3& from, const engine::Vec3& to)
{
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    // The length check keeps a zero vector from being divided by its own length, which would give
    // NaN components and pass them on into the forces.
    return length > 1e-6f ? d / length : engine::Up;
}

} // namespace

// A missing force config is replaced by a default one, so DetonateBomb can read it unchecked. The
// particles collection may stay null and is tested before use.
BombHitProcessing::BombHitProcessing(ecs::World& world, std::shared_ptr<const ParticlesCollection> particlesCollection,
                                     std::shared_ptr<const DummyDestructForceConfig> destructForceConfig)
    : _filter(world.Filter<Bomb, BulletHit, EngineView>().End()),
      _bombCollidiedFilter(world.Filter<Bomb, UPhysics::Collidied, EngineView>().End()),
      // The archer is a target only for the gunners' shots: a blast spares him.
      _dummy(world.Filter<TargetDummy, EngineView>().Exc<DestroyedDummyTag, Player>().End()),
      _princess(world.Filter<Princess, EngineView, RagdollComponent>().End()),
      _destructables(world.Filter<Destructible, EngineView>().End()),
      _objects(world.Filter<DynamicObject, EngineView>().End()), _ropes(world.Filter<Rope, EngineView>().End()),
      _particlesCollection(std::move(particlesCollection)),
      _destructForceConfig(destructForceConfig ? std::move(destructForceConfig)
                                               : std::make_shared<const DummyDestructForceConfig>())
{
}

void BombHitProcessing::Run(ecs::Systems&)
{
    if (_filter.IsEmpty() && _bombCollidiedFilter.IsEmpty())
        return;
    // Detonating destroys bombs, which may sit in both filters: gather first, each bomb once.
    std::vector<ecs::Entity>& detonate = _detonate;
    detonate.clear();
    for (ecs::Entity bomb : _filter) {
        // One arrow may be recorded on two bombs; the second then finds it already destroyed and
        // still goes off.
        if (ecs::Entity bullet = bomb.Get<BulletHit>().Bullet; bullet.IsAlive())
            bullet.Destroy(); // the arrow is used up
        detonate.push_back(bomb);
    }
    for (ecs::Entity bomb : _bombCollidiedFilter) {
        const UPhysics::Collidied& contact = bomb.Get<UPhysics::Collidied>();
        // ImmuneToCollision matters only for contacts: an immune bomb still goes off when shot.
        // Contacts with something that has no entity, such as plain scenery, are ignored too.
        if (bomb.Get<Bomb>().ImmuneToCollision || contact.Other.IsNull() || !contact.Other.Has<CanKillByCollide>())
            continue;
        // A bomb that was shot and struck in the same frame is already in the list from the first
        // loop.
        if (std::find(detonate.begin(), detonate.end(), bomb) == detonate.end())
            detonate.push_back(bomb);
    }
    for (ecs::Entity bomb : detonate)
        if (bomb.IsAlive())
            DetonateBomb(bomb);
}

void BombHitProcessing::DetonateBomb(ecs::Entity bomb)
{
    const Bomb blast = bomb.Get<Bomb>();
    // Taken before anything else because the explosion effect and the recording still need the
    // position after the bomb entity is destroyed.
    const engine::Vec3 at = ViewPosition(bomb, engine::Vec3(0));
    // Within the blast up to the radius itself.
    auto reached = [&](ecs::Entity e, engine::Vec3& where) {
        where = ViewPosition(e, engine::Vec3(0));
        return glm::distance(at, where) <= blast.Radius;
    };
    engine::Vec3 where;

    for (ecs::Entity dummy : _dummy) {
        if (!reached(dummy, where))
            continue;
        const float d = glm::distance(at, where);
        // Falls off linearly from 1 at the centre to 0 at the rim: with radius 4, a dummy at
        // distance 1 gets 0.75. A zero radius reaches only a dummy at the very same spot, and the
        // check avoids dividing by zero for it.
        const float strength = blast.Radius > 0 ? 1 - d / blast.Radius : 1;
        DoKillDummy& kill = dummy.Get<DoKillDummy>();
        kill.Source = at;
        kill.ExplodeRagdoll = true;
        // The additional value is added before the cap, so it lifts distant dummies but never
        // pushes the factor above 1. With 0.5 added, 0.75 is capped to 1 and 0.25 becomes 0.75,
        // each then scaled by the multiplier.
        kill.KillForce = std::min(strength + _destructForceConfig->BombForceAdditonalValue, 1.0f) *
                         _destructForceConfig->BombForceMultiplier;
    }
    for (ecs::Entity princess : _princess) {
        if (!reached(princess, where))
            continue;
        KillPrincess(princess, LossReason::PrincessHit);
        princess.Get<RagdollComponent>().SetMode(true);
    }
    // Get is called for its effect alone: it puts the KillDestructible mark on the prop, which
    // DestructibleProcessing acts on. The bomb skips itself, as it may be destructible too and is
    // destroyed below.
    for (ecs::Entity prop : _destructables)
        if (prop != bomb && reached(prop, where))
            prop.Get<KillDestructible>();
    for (ecs::Entity object : _objects) {
        engine::Rigidbody* body = object.Get<DynamicObject>().Rigidbody.Get();
        // Unlike the dummies' kill force, this push is not weakened by distance: a body at the rim
        // gets the full Force. The reach is measured to the object's view, the direction to the
        // body.
        if (body && reached(object, where))
            body->AddForce(blast.Force * Away(at, body->Position()), engine::ForceMode::Force);
    }
    for (ecs::Entity rope : _ropes) {
        if (!reached(rope, where))
            continue;
        RopeCutTag& cut = rope.Get<RopeCutTag>();
        // The cut direction points from the bomb to the rope's view position, not to the nearest
        // point along the rope.
        cut.HitDirection = Away(at, where);
    }

    _world->NewEntity().Get<CameraUtils::ShakeCamera>() =
        {.ShakeDuration = 0.5f, .ShakeAmplitude = 1, .ShakeFrequency = 6};

    // The impulse source sits on the bomb's own view, so it has to fire before the bomb is
    // destroyed.
    if (auto* view = bomb.Get<EngineView>().GameObject.Get())
        if (auto* impulse = view->GetBehaviour<engine::CameraImpulseSource>())
            impulse->GenerateImpulse();
    if (auto* haptics = VibrationController::Instance())
        haptics->BigVibrate();
    _world->NewEntity().Get<SoundRequest>().Name = "explosion";

    bomb.Destroy();
    if (_particlesCollection)
        ParticlesCollection::Spawn(_engine->GetScene(), _particlesCollection->BombExplosion, "BombExplosion",
                                   at + offset);
    EventGroup::RecordExplosion(*_engine, at);
}

} // namespace Modules::Velmora
