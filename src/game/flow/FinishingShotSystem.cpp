/*
 * Run drives everything: a state change resets the shot, a head shot arms the hit-stop, then
 * flying player arrows are traced until one is found that decides the round, and Start records its
 * contact. While the shot clock runs, it gives a time scale and a camera weight, Follow moves the
 * focus point, and Apply alone writes them to the engine clock and the camera framing. The shot
 * clock and the hit-stop count real seconds, since they must go on while game time is slowed or
 * stopped.
 */
#include "game/flow/FinishingShotSystem.h"

#include "ecs/Entity.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/LevelFraming.h"
#include "game/characters/RopePartContainer.h"
#include "game/shooting/BulletCollisionRaycaster.h"
#include "game/shooting/BulletComponents.h"
#include "game/shooting/ShootingConfig.h"
#include "root/RunRecorder.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/KillComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"
#include "views/EntityRef.h"
#include "views/ViewComponents.h"

#include <algorithm>
#include <cmath>

namespace Modules::Velmora {

using Shooting::BulletCollisionRaycaster;
using ViewHub::EngineView;
using EventGroup::GameplayState;
using EventGroup::StateEnter;

namespace {
// Smoothstep with clamped input: 0.25 gives 0.156 and 0.5 gives 0.5. The clamp lets callers pass
// times beyond an ease's end and get exactly 1.
float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Null for a dead entity or one without a view. The alive check comes first because _arrow and
// _subject are kept across frames and may have died since.
const engine::Transform* ViewOf(ecs::Entity e)
{
    const EngineView* view = e.IsAlive() ? e.TryGet<EngineView>() : nullptr;
    return view ? view->Transform.Get() : nullptr;
}
} // namespace

// A missing config is replaced by a default one, so PredictContact can dereference _config without
// a check.
FinishingShotSystem::FinishingShotSystem(ecs::World& world, std::shared_ptr<const Shooting::ShootingConfig> config,
                                         engine::Engine* engine)
    : _config(config ? std::move(config) : std::make_shared<const Shooting::ShootingConfig>()), _engine(engine),
      _world(world), _arrows(world.Filter<Bullet, EngineView>().Exc<BulletStuck>().End()),
      _princessRopes(world.Filter<Rope, PrincessRope>().End()),
      _princess(world.Filter<Princess>().Exc<Dead>().Exc<Escaped>().End()),
      _threats(world.Filter<TargetDummy, EngineView>()
                   .Exc<DestroyedDummyTag>()
                   .Exc<Player>()
                   .Exc<HostageDummy>()
                   .End()),
      _headshots(world.Filter<Systems::Headshot>().End()), _playing(world.Filter<GameplayState>().End()),
      _roundStart(world.Filter<GameplayState, StateEnter>().End()),
      _otherState(world.Filter<StateEnter>().Exc<GameplayState>().End()),
      _bombs(world.Filter<Bomb, EngineView>().End())
{
    _targets.reserve(64);
}

// While a rope holds the princess only its links are gathered, because Decides then refuses
// threats and bombs. CanDecide has already made sure there is just one such rope.
void FinishingShotSystem::GatherTargets()
{
    _targets.clear();
    if (!_princessRopes.IsEmpty()) {
        const Rope& rope = _princessRopes.First().Get<Rope>();
        if (rope.RopeParts)
            for (const RopePartRef& part : *rope.RopeParts)
                if (const RopePartContainer* link = part.Get())
                    _targets.push_back(link->GetTransform().Position());
        return;
    }
    for (ecs::Entity threat : _threats)
        if (const engine::Transform* body = ViewOf(threat))
            _targets.push_back(body->Position());
    for (ecs::Entity bomb : _bombs)
        if (const engine::Transform* at = ViewOf(bomb))
            _targets.push_back(at->Position());
}

bool FinishingShotSystem::NearTarget(const engine::Vec3& at, float reach) const
{
    for (const engine::Vec3& target : _targets)
        if (glm::distance(target, at) <= reach)
            return true;
    return false;
}

// Needs dt above zero, which Run checks, since the step count divides by it. A default Contact,
// with a null Other, means that nothing decisive was found.
FinishingShotSystem::Contact FinishingShotSystem::PredictContact(ecs::Entity arrow, float dt)
{
    engine::PhysicsWorld* physics = _engine ? _engine->Module<engine::PhysicsWorld>() : nullptr;
    const Bullet& bullet = arrow.Get<Bullet>();
    const engine::Transform* tipTransform = bullet.ForwardPoint.Get();
    if (!tipTransform)
        tipTransform = ViewOf(arrow);
    if (!physics || !tipTransform)
        return {};
    engine::Vec3 tip = tipTransform->Position(), direction = bullet.Direction;
    float speed = bullet.Speed;
    const engine::Vec3 camera = BulletCollisionRaycaster::CameraPosition(_engine, _camera);
    // The flight is stepped frame by frame as the movement steps it, and cast in chords of
    // ChordFrames frames with the raycaster's rays: over 0.05 s the arc strays from its chord
    // by a few thousandths of a unit.
    // A very short frame would make countless steps: a few hundred at most.
    const int steps = std::min(int(std::ceil(Lookahead / dt)), MaxSteps);
    // Whole chords are stepped, so the flight can run a little past Lookahead: at dt 0.02 there
    // are 8 steps, chords start at 0, 3 and 6, and 9 frames are covered.
    for (int i = 0; i < steps; i += ChordFrames) {
        const engine::Vec3 from = tip;
        for (int k = 0; k < ChordFrames; ++k) {
            // Gravity changes the velocity before the tip moves, and the result is split again
            // into unit direction and speed for the next step.
            const engine::Vec3 velocity = direction * speed + engine::Vec3(0, -bullet.GravityModifier * dt, 0);
            speed = glm::length(velocity);
            // Written as a negation so that NaN also ends the prediction before the division.
            if (!(speed > 0))
                return {};
            direction = velocity / speed;
            tip += direction * (speed * dt);
        }
        const engine::Vec3 chord = tip - from;
        const float length = glm::length(chord);
        if (!(length > 0))
            return {};
        _hit = BulletCollisionRaycaster::CastFlight(*physics, *_config, from, chord / length, length, camera);
        if (!_hit)
            continue;
        const engine::Collider* collider = _hit->Collider.Get();
        const ecs::Entity other = collider ? ViewHub::EntityRef::Of(collider->GetSceneObject()) : ecs::Entity::Null();
        // The player's own arrows fly through the player; anything else ends the flight.
        if (other.IsAlive() && other.Has<Player>())
            continue;
        // Seconds is the start of the chord that hit, so it can be up to ChordFrames frames early:
        // a hit in the second chord at dt 0.02 gives 0.06. A collider without a living entity
        // still ends the flight, with a null Other.
        return {other.IsAlive() ? other : ecs::Entity::Null(), _hit->Point, float(i) * dt};
    }
    return {};
}

// With two or more ropes left no single arrow can free the princess, so nothing is traced at all.
bool FinishingShotSystem::CanDecide()
{
    if (_princess.IsEmpty())
        return false; // nobody left to save, or already saved
    const size_t ropes = _princessRopes.Count();
    return ropes == 1 || (ropes == 0 && !_threats.IsEmpty());
}

bool FinishingShotSystem::Decides(ecs::Entity contact)
{
    // A rope is judged here alone: one already cut, or one not holding the princess, never falls
    // through to the threat and bomb rules.
    if (const Rope* rope = contact.TryGet<Rope>())
        return !rope->AlreadyCut && contact.Has<PrincessRope>() && _princessRopes.Count() == 1;
    if (!_princessRopes.IsEmpty() || _threats.IsEmpty())
        return false;
    // The tags repeat the conditions of the _threats filter. With a count of one, a contact that
    // passes them is that last threat and not a hostage or a destroyed dummy.
    if (contact.Has<TargetDummy>())
        return _threats.Count() == 1 && contact.Has<EngineView>() && !contact.Has<HostageDummy>() &&
               !contact.Has<Player>() && !contact.Has<DestroyedDummyTag>();
    if (const Bomb* bomb = contact.TryGet<Bomb>()) {
        const engine::Transform* at = ViewOf(contact);
        if (!at)
            return false;
        // One threat outside the radius, or without a view to measure, is enough to refuse: with
        // Radius 3, threats at 2 and 4 units do not count as decided. The list can't be empty
        // here, so the bomb has at least one threat to reach.
        for (ecs::Entity threat : _threats) {
            const engine::Transform* body = ViewOf(threat);
            if (!body || glm::distance(body->Position(), at->Position()) > bomb->Radius)
                return false;
        }
        return true;
    }
    return false;
}

void FinishingShotSystem::Start(ecs::Entity arrow, const Contact& contact)
{
    // Spent as soon as the shot starts, so a prediction that turns out wrong is not followed by a
    // second slowdown in the same round.
    _usedThisRound = true;
    _shotClock = 0;
    _arrow = arrow;
    _contactPoint = contact.Point;
    _untilContact = contact.Seconds;
    _subject = contact.Other.Has<Rope>() && !_princess.IsEmpty() ? _princess.First() : ecs::Entity::Null();
    // The focus starts at the arrow, otherwise the camera would first ease toward the point left
    // by an earlier shot.
    if (const engine::Transform* view = ViewOf(arrow))
        _focus = view->Position();
    // Looked up once: the side view's camera lives as long as the game scene (and the
    // search walks the scene).
    if (!_framing && _engine)
        if (engine::VirtualCamera* live = engine::VirtualCamera::Live(*_engine))
            _framing = live->GetSceneObject().GetBehaviour<CameraUtils::LevelFraming>();
    if (_engine)
        if (auto* recorder = RunRecorder::Active(*_engine))
            recorder->SlowedDown(RunRecorder::Frame(*_engine), SlowScale);
}

// Leaves _usedThisRound and the engine clock alone; the time scale goes back only through a
// following Apply.
void FinishingShotSystem::Stop()
{
    _shotClock = -1;
    _arrow = _subject = ecs::Entity::Null();
}

void FinishingShotSystem::Follow(float real)
{
    // Counted down in game time, as the contact was predicted, so slow motion stretches the wait
    // along with the flight. If the arrow dies early the focus stays at its last position.
    if (_untilContact > 0) {
        if (const engine::Transform* view = ViewOf(_arrow))
            _focus = view->Position();
        _untilContact -= _time->DeltaTime;
        return;
    }
    // For a cut rope the camera aims halfway between the contact and the princess, wherever she is
    // this frame; otherwise at the contact itself.
    engine::Vec3 target = _contactPoint;
    if (const engine::Transform* subject = ViewOf(_subject))
        target = glm::mix(_contactPoint, subject->Position(), 0.5f);
    // Eased on real time, so the camera glides at the same pace whatever the clock's scale.
    _focus = glm::mix(_focus, target, 1 - std::exp(-real * 6));
}

// The first idle call after a shot or hit-stop still writes, putting the scale back to 1 and the
// weight to 0; later idle calls touch nothing.
void FinishingShotSystem::Apply(float scale, float weight)
{
    const bool idle = scale >= 1 && weight <= 0;
    if (idle && !_driving)
        return; // someone else may own the clock; leave it alone
    _driving = !idle;
    if (_engine)
        _engine->GetTime().timeScale = scale;
    if (CameraUtils::LevelFraming* framing = _framing.Get()) {
        framing->FocusWeight = weight;
        framing->FocusPoint = _focus;
    }
}

void FinishingShotSystem::Run(ecs::Systems&)
{
    // Any change of state ends the shot at once: a restart or the next level must not load
    // on a slowed clock.
    if (!_roundStart.IsEmpty() || !_otherState.IsEmpty()) {
        Stop();
        _hitStopLeft = 0;
        // Only the start of a round gives the shot back; entering another state keeps it spent.
        _usedThisRound = _roundStart.IsEmpty() && _usedThisRound;
    }
    const float real = _engine ? _engine->GetTime().unscaledDeltaTime : 0.0f;
    const float dt = _time->DeltaTime;

    if (!_headshots.IsEmpty()) {
        // Set, not added, so several head shots together freeze no longer than one.
        _hitStopLeft = HitStop;
        if (_engine)
            if (auto* recorder = RunRecorder::Active(*_engine))
                recorder->SlowedDown(RunRecorder::Frame(*_engine), 0);
    }

    // The cheap conditions come first, so arrows are traced only while one could decide. A dt of
    // zero, as during a hit-stop, would break the step count.
    if (!Active() && !_usedThisRound && !_playing.IsEmpty() && dt > 0 && CanDecide()) {
        GatherTargets();
        for (ecs::Entity arrow : _arrows) {
            // An arrow at speed 40 is traced only within 40 * 0.15 + 2.5 = 8.5 units of a target.
            const Bullet& bullet = arrow.Get<Bullet>();
            const engine::Transform* view = ViewOf(arrow);
            // A body is a couple of units tall: a little more than the flight's reach.
            if (bullet.Source != BulletSource::Player || !view ||
                !NearTarget(view->Position(), bullet.Speed * Lookahead + TargetMargin))
                continue;
            const Contact contact = PredictContact(arrow, dt);
            if (!contact.Other.IsNull() && Decides(contact.Other)) {
                Start(arrow, contact);
                break;
            }
        }
    }

    float scale = 1, weight = 0;
    if (Active()) {
        // Read before the clock advances, so the first frame has scale 1 and weight 0. At 0.06 s
        // the scale is halfway, 0.625, and again at 1.175 s on the way back.
        const float s = _shotClock;
        if (s < EaseIn)
            scale = glm::mix(1.0f, SlowScale, Smooth(s / EaseIn));
        else if (s < Hold)
            scale = SlowScale;
        else
            scale = glm::mix(SlowScale, 1.0f, Smooth((s - Hold) / EaseOut));
        weight = s < Hold ? Smooth(s / CameraIn) : 1 - Smooth((s - Hold) / CameraOut);
        Follow(real);
        _shotClock += real;
        // The camera takes longer to return than the clock, so the shot ends at 1.6 s although
        // full speed is back at 1.35 s.
        if (_shotClock >= Hold + std::max(EaseOut, CameraOut)) {
            Stop();
            scale = 1;
            weight = 0;
        }
    }
    // Overrides the shot's scale but not its camera weight. The small threshold keeps a rounding
    // remainder from freezing one frame more than the four at 60 Hz.
    if (_hitStopLeft > 1e-4f) {
        scale = 0;
        _hitStopLeft -= real;
    }
    Apply(scale, weight);
}

// Gives the clock and the camera back if the world goes away in the middle of a shot.
void FinishingShotSystem::Destroy(ecs::Systems&)
{
    Stop();
    _hitStopLeft = 0;
    Apply(1, 0);
}

} // namespace Modules::Velmora
