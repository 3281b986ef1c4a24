/*
 * Runs an animator state as one timed step of a screen's show or hide chain. Step takes the
 * screen's lock, plays the state, waits, settles the last pose, then releases the lock and hands
 * over; StopChain can cut it short at either wait.
 */
#include "ui/core/AnimatorScreenSwitch.h"

#include "engine/animation/Animator.h"
#include "engine/content/Schema.h"

namespace UICoreECS {

void AnimatorScreenSwitch::Describe(engine::SchemaBuilder<AnimatorScreenSwitch>& s)
{
    s.Field("_anim", &AnimatorScreenSwitch::_anim)
        .Field("_showAnimKeyword", &AnimatorScreenSwitch::_showAnimKeyword)
        .Field("_hideAnimKeyword", &AnimatorScreenSwitch::_hideAnimKeyword)
        .Field("_animTime", &AnimatorScreenSwitch::_animTime).Min(0)
        .Field("_hideTime", &AnimatorScreenSwitch::_hideTime).Min(0)
        .Field("_hideAnim", &AnimatorScreenSwitch::_hideAnim);
}

void AnimatorScreenSwitch::Hide(int current)
{
    if (_hideAnim) {
        Start(current, false);
        return;
    }
    _current = current;
    HideNext(current);
}

void AnimatorScreenSwitch::StopChain()
{
    TimedScreenSwitcher::StopChain();
    if (engine::Animator* anim = _anim.Get())
        anim->SetEnabled(false);
}

// The animator advances with game time, so the waits use game time too.
engine::Routine AnimatorScreenSwitch::Step(bool showing)
{
    LockChain();
    const std::string& state = showing ? _showAnimKeyword : _hideAnimKeyword;
    // The reference is resolved anew after each wait, since the animator may have gone in the
    // meantime.
    if (engine::Animator* anim = _anim.Get()) {
        anim->SetEnabled(true);
        anim->Play(state, 0, 0);
    }
    co_await engine::WaitSeconds{showing ? _animTime : _hideTime};
    if (engine::Animator* anim = _anim.Get())
        anim->Play(state, 0, 1);
    // The jump to the end of the state needs a frame to reach the objects before the animator is
    // disabled.
    co_await engine::WaitFrame{};
    if (engine::Animator* anim = _anim.Get())
        anim->SetEnabled(false);
    // Released before handing over: unlocking clears any holder, so doing it afterwards could drop
    // the lock the next switcher has just taken.
    UnlockChain();
    Next(showing);
}

} // namespace UICoreECS
