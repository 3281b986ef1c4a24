/*
 * Watches the princesses, the ammunition and the projectiles during play and settles the round in
 * two stages. Run first looks for an outcome; StartLoss or StartWin then sets a flag, arms the
 * shared timer and starts the reaction animation. Later calls of Run only count down, and
 * FinishPause finally creates the end state. While either flag is set the outcome is fixed, as the
 * princesses are not looked at again.
 */
#include "game/flow/RoundCompletionTracker.h"

#include "ecs/Entity.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Input.h"
#include "root/components/CharacterComponents.h"
#include "root/components/GameStateComponents.h"
#include "root/components/PrincessComponents.h"
#include "root/components/ProjectileComponents.h"
#include "root/components/StateFactory.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/VibrationController.h"
#include "views/ViewComponents.h"

namespace Modules::Velmora {

using namespace EventGroup;
using Animations::UCharacterAnimator;

namespace {
// Switches the parameter on for each character in the filter, skipping those whose animator is
// gone. Nothing in this class switches it off again.
void SetAnimatorBool(ecs::Filter& characters, const char* parameter)
{
    for (ecs::Entity e : characters)
        if (auto* animator = e.Get<UCharacterAnimator>().Animator.Get())
            animator->SetBool(parameter, true);
}
} // namespace

RoundCompletionTracker::RoundCompletionTracker(ecs::World& world, const engine::Input* input)
    : _world(world), _input(input), princessFilter(world.Filter<Princess>().End()),
      _bullets(world.Filter<Bullet, ViewHub::EngineView>().End()), _bulletsAmmount(world.Filter<BulletsInfo>().End()),
      _isPlaying(world.Filter<GameplayState>().End()), _isPlayingStart(world.Filter<GameplayState, StateEnter>().End()),
      _signal(world.Filter<RoundFailedState, StateEnter>().End()),
      enemyFilter(world.Filter<TargetDummy, UCharacterAnimator>().End()),
      _playerFilter(world.Filter<UCharacterAnimator, Player>().End())
{
}

void RoundCompletionTracker::Run(ecs::Systems&)
{
    // A pause can be left unfinished when play stops, because the countdown below runs only in
    // GameplayState. Clearing the flags keeps it from ending the new round; the timer needs no
    // reset, as StartLoss and StartWin set it.
    if (!_isPlayingStart.IsEmpty())
        winPause = losePause = false;
    // A round failed in this very frame (a hostage died) is settled already.
    if (!_signal.IsEmpty() || _isPlaying.IsEmpty())
        return;

    // The countdown begins on the call after the outcome and finishes on the call after it reaches
    // zero. With steps of 0.5 s, six calls take 3.0 down to 0 and the seventh runs FinishPause.
    if (winPause || losePause) {
        if (endPauseTimer > 0) {
            endPauseTimer -= timeService ? timeService->DeltaTime : 0.0f;
            return;
        }
        FinishPause();
        return;
    }

    // One princess is enough to set a flag, and loss is tested before win: if one has escaped and
    // another is dead, the round is lost. With none dead, escaped or out of reach of a last shot,
    // no outcome is set and play goes on.
    bool anyDead = false, anyEscaped = false, anyTied = false;
    for (ecs::Entity princess : princessFilter) {
        anyDead |= princess.Has<Dead>();
        anyEscaped |= princess.Has<Escaped>();
        anyTied |= princess.Has<Tied>();
    }
    // A projectile still in the world (flying or stuck) may yet cut her free.
    if (anyDead || (_bulletsAmmount.IsEmpty() && _bullets.IsEmpty() && anyTied))
        StartLoss();
    else if (anyEscaped)
        StartWin();

    // Reached only when no pause was running at the start of this call. It creates the state
    // directly, so the analytics report and the vibration in FinishPause are skipped.
    if (_input && _input->GetKeyDown(engine::Key::Space))
        StateFactory::CreateState<RoundCompletedState>(_world);
}

void RoundCompletionTracker::StartLoss()
{
    losePause = true;
    endPauseTimer = PauseBeforeWin;
    SetAnimatorBool(_playerFilter, "sad");
}

void RoundCompletionTracker::StartWin()
{
    winPause = true;
    endPauseTimer = PauseBeforeWin;
    SetAnimatorBool(enemyFilter, "Sad");
}

void RoundCompletionTracker::FinishPause()
{
    // The number reported is the level just played: the completed state advances it later
    // in this frame.
    const int level = _sessionData->CurrentLevel;
    auto* analytics = AnalyticsManager::Instance();
    // At most one flag is set, since an outcome is chosen only while both are false.
    if (winPause) {
        StateFactory::CreateState<RoundCompletedState>(_world);
        // BulletsInfo may be gone once the ammunition is spent, so an empty filter is reported as
        // 0 instead of reading First.
        const int bullets = _bulletsAmmount.IsEmpty() ? 0 : _bulletsAmmount.First().Get<BulletsInfo>().BulletsAmmount;
        if (analytics)
            analytics->LevelComplete(level, bullets);
        if (auto* haptics = VibrationController::Instance())
            haptics->WinVibrate();
    }
    if (losePause) {
        StateFactory::CreateState<RoundFailedState>(_world);
        if (analytics)
            analytics->LevelFailed(level);
        if (auto* haptics = VibrationController::Instance())
            haptics->FailVibrate();
    }
    winPause = losePause = false;
}

} // namespace Modules::Velmora
