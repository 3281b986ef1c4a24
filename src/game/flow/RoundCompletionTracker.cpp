/*
 * Watches a round in play and settles its outcome in two steps. Run first looks for a reason to
 * lose or win, and StartLoss or StartWin then raises RoundDecided and starts a pause; when that
 * has run out, FinishPause creates the end state and reports it. FailRoundNow skips the pause and
 * goes straight to Fail. While a pause runs no other rule is checked, so the first outcome stands
 * unless a FailRoundNow arrives. Stalled, with Quiet and OfARope, finds rounds in which nothing is
 * moving any more.
 */
#include "game/flow/RoundCompletionTracker.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "game/shooting/BulletComponents.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/StateFactory.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/VibrationController.h"
#include "views/ViewComponents.h"

#include <cmath>

namespace Modules::Velmora {

using namespace EventGroup;
using Animations::UCharacterAnimator;

namespace {
void SetAnimatorBool(ecs::Filter& characters, const char* parameter)
{
    for (ecs::Entity e : characters)
        if (auto* animator = e.Get<UCharacterAnimator>().Animator.Get())
            animator->SetBool(parameter, true);
}

// Bodies this far around her can still free her way (a prop falling, a crate pushed).
constexpr float NearbyHalfSize = 4.0f;
} // namespace

// _bullets includes stuck projectiles and _flying leaves them out: a stuck one holds back the
// out-of-arrows loss but does not count as motion for the stall check.
RoundCompletionTracker::RoundCompletionTracker(ecs::World& world, const engine::Input* input)
    : _world(world), _input(input), princessFilter(world.Filter<Princess>().End()),
      _bullets(world.Filter<Bullet, ViewHub::EngineView>().End()),
      _flying(world.Filter<Bullet, ViewHub::EngineView>().Exc<BulletStuck>().Exc<BulletStuckTag>().End()),
      _bulletsAmmount(world.Filter<BulletsInfo>().End()),
      _isPlaying(world.Filter<GameplayState>().End()), _isPlayingStart(world.Filter<GameplayState, StateEnter>().End()),
      _signal(world.Filter<RoundFailedState, StateEnter>().End()), _failNow(world.Filter<FailRoundNow>().End()),
      _doors(world.Filter<Door>().End()), _ropes(world.Filter<Rope, ViewHub::EngineView>().End()), enemyFilter(world.Filter<TargetDummy, UCharacterAnimator>().End()),
      _playerFilter(world.Filter<UCharacterAnimator, Player>().End())
{
}

void RoundCompletionTracker::Run(ecs::Systems&)
{
    // Clears whatever an earlier round left behind, so an old pause cannot end the new round.
    if (!_isPlayingStart.IsEmpty()) {
        winPause = losePause = false;
        _stall.Reset();
    }
    // A hostage or the archer died this frame: lost now, without the pause.
    if (!_failNow.IsEmpty() && !_isPlaying.IsEmpty() && _signal.IsEmpty()) {
        // This path bypasses StartLoss, so it raises RoundDecided itself. Standing before the
        // pause check, it also overrides a win whose pause is still running.
        _world.Get<RoundDecided>(_world.NewEntity()).Won = false;
        Fail(_failNow.First().Get<FailRoundNow>().Reason);
        return;
    }
    // A round failed in this very frame from outside the rules is settled already.
    if (!_signal.IsEmpty() || _isPlaying.IsEmpty())
        return;

    if (winPause || losePause) {
        // The pause ends in the frame after the timer reaches zero: 3 seconds in steps of 0.5 take
        // six frames of counting, and the seventh calls FinishPause.
        if (endPauseTimer > 0) {
            endPauseTimer -= timeService ? timeService->DeltaTime : 0.0f;
            return;
        }
        FinishPause();
        return;
    }

    bool anyEscaped = false, anyTied = false;
    LossReason death = LossReason::None;
    bool anyDead = false;
    for (ecs::Entity princess : princessFilter) {
        // Only the first dead princess found sets the reason; one without a DeathCause counts as
        // PrincessHit.
        if (princess.Has<Dead>() && !anyDead) {
            anyDead = true;
            const DeathCause* cause = princess.TryGet<DeathCause>();
            death = cause ? cause->Reason : LossReason::PrincessHit;
        }
        anyEscaped |= princess.Has<Escaped>();
        anyTied |= princess.Has<Tied>();
    }
    // The order of the tests below ranks the outcomes. A death beats an escape in the same frame,
    // and so does a princess still tied with no shots or projectiles left. Stalled comes last, so
    // its watch is updated only in frames where no other rule has decided.
    const bool noShots = _bulletsAmmount.IsEmpty();
    // A projectile still in the world (flying or stuck) may yet cut her free.
    if (anyDead)
        StartLoss(death);
    else if (noShots && _bullets.IsEmpty() && anyTied)
        StartLoss(LossReason::OutOfArrows);
    else if (anyEscaped)
        StartWin();
    else if (Stalled(anyTied))
        StartLoss(anyTied ? LossReason::OutOfArrows : LossReason::WayBlocked);

    // Creates the state directly, without the pause or FinishPause's report. The returns above
    // keep the key from working during a pause or outside play.
    if (_input && _input->GetKeyDown(engine::Key::Space))
        StateFactory::CreateState<RoundCompletedState>(_world);
}

// Feeds the stall watch with the frame time, whether all is quiet and her distance to the door,
// and returns its verdict. Whenever there is nothing to measure, the watch is reset so that
// earlier quiet time is not carried over.
bool RoundCompletionTracker::Stalled(bool tied)
{
    const bool noShots = _bulletsAmmount.IsEmpty();
    // Tied with shots left: the next shot is the player's to take.
    if (princessFilter.IsEmpty() || _doors.IsEmpty() || (tied && !noShots)) {
        _stall.Reset();
        return false;
    }
    const engine::Transform* door = _doors.First().Get<Door>().OpenPoint.Get();
    const engine::Transform* her = nullptr;
    // Dead princesses and those without a view are passed over; with several left, the last one is
    // measured.
    for (ecs::Entity princess : princessFilter)
        if (auto* view = princess.TryGet<ViewHub::EngineView>(); view && !princess.Has<Dead>())
            her = view->Transform.Get();
    if (!door || !her) {
        _stall.Reset();
        return false;
    }
    // The physics query in Quiet runs only when no projectile is flying.
    const bool quiet = _flying.IsEmpty() && Quiet(*her);
    const float distance = glm::distance(her->Position(), door->Position());
    // The limit depends on whether shots remain, because a player who still has arrows may yet
    // act.
    const float limit = noShots ? RoundStallWatch::QuietSeconds : RoundStallWatch::QuietSecondsWithArrows;
    return _stall.Update(timeService ? timeService->DeltaTime : 0.0f, quiet, distance, limit);
}

bool RoundCompletionTracker::Quiet(const engine::Transform& her)
{
    engine::PhysicsWorld* physics = _physics.Get();
    // Without physics nothing can be seen moving, so the verdict rests on flying projectiles,
    // distance and time.
    if (!physics)
        return true;
    // Clearing keeps the vector's capacity, so the query need not allocate anew each frame.
    _near.clear();
    physics->CollidersInBox(engine::Bounds{her.Position(), engine::Vec3(NearbyHalfSize)}, _near);
    for (const engine::Collider* collider : _near) {
        // Colliders without a body, and kinematic or sleeping bodies, never count as motion. The
        // rope test stands last because it loops over the ropes for each body that passed the
        // others.
        const engine::Rigidbody* body = collider->AttachedRigidbody();
        // Her own body only pushes against what holds her; her progress is the distance.
        if (body && !body->IsKinematic && !body->IsSleeping() && !body->GetTransform().IsChildOf(her) &&
            glm::length(body->Velocity()) > StillSpeed && !OfARope(*body))
            return false;
    }
    return true;
}

// A link is recognised by hierarchy: its transform lies under the root of a rope's view.
bool RoundCompletionTracker::OfARope(const engine::Rigidbody& body)
{
    // A cut rope's links dangle from her or the beam; they neither block nor free her.
    for (ecs::Entity rope : _ropes)
        if (const engine::Transform* root = rope.Get<ViewHub::EngineView>().Transform.Get())
            if (body.GetTransform().IsChildOf(*root))
                return true;
    return false;
}

// RoundDecided goes out now, while RoundFailedState follows after the pause; the reason waits in
// _reason until then.
void RoundCompletionTracker::StartLoss(LossReason reason)
{
    losePause = true;
    _reason = reason;
    endPauseTimer = PauseBeforeWin;
    SetAnimatorBool(_playerFilter, "sad");
    _world.Get<RoundDecided>(_world.NewEntity()).Won = false;
}

void RoundCompletionTracker::StartWin()
{
    winPause = true;
    endPauseTimer = PauseBeforeWin;
    // The enemies' parameter is "Sad" while StartLoss sets "sad" on the player, so the two names
    // are not interchangeable.
    SetAnimatorBool(enemyFilter, "Sad");
    _world.Get<RoundDecided>(_world.NewEntity()).Won = true;
}

void RoundCompletionTracker::Fail(LossReason reason)
{
    // Fail can interrupt a running pause, and a flag left set would let FinishPause create a
    // second end state.
    winPause = losePause = false;
    ecs::Entity state = StateFactory::CreateState<RoundFailedState>(_world);
    // The reason sits on the state's own entity, so whoever handles the failed state finds both
    // together.
    _world.Get<RoundLost>(state).Reason = reason;
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->LevelFailed(_sessionData->CurrentLevel);
    if (auto* haptics = VibrationController::Instance())
        haptics->FailVibrate();
}

void RoundCompletionTracker::FinishPause()
{
    // The number reported is the level just played: the completed state advances it later
    // in this frame.
    const int level = _sessionData->CurrentLevel;
    if (winPause) {
        StateFactory::CreateState<RoundCompletedState>(_world);
        // With no BulletsInfo record left the shots are used up, and 0 is reported.
        const int bullets = _bulletsAmmount.IsEmpty() ? 0 : _bulletsAmmount.First().Get<BulletsInfo>().BulletsAmmount;
        if (auto* analytics = AnalyticsManager::Instance())
            analytics->LevelComplete(level, bullets);
        if (auto* haptics = VibrationController::Instance())
            haptics->WinVibrate();
        winPause = losePause = false;
        return;
    }
    if (losePause)
        Fail(_reason);
    winPause = losePause = false;
}

} // namespace Modules::Velmora
