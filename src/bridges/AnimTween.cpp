/*
 * Runs an animator state for a limited time, with one pending stop routine at most, held in
 * _stopper.
 */
#include "bridges/AnimTween.h"

namespace Modules::Utils {

void AnimTween::Describe(engine::SchemaBuilder<AnimTween>& s)
{
    s.Field("_animator", &AnimTween::_animator).Field("_animKey", &AnimTween::_animKey).Field("_endTime", &AnimTween::_endTime).Min(0);
}

void AnimTween::Do()
{
    // Without this, an earlier wait would cut the replay short: with _endTime 2, calls at 0 and
    // 1.5 stop at 3.5, not 2.
    if (_stopper.Running())
        StopRoutine(_stopper);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->Play(_animKey, 0, 0);
    }
    _stopper = StartRoutine(StopLater());
}

engine::Routine AnimTween::StopLater()
{
    co_await engine::WaitSeconds{_endTime};
    if (engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    _stopper.Reset();
}

} // namespace Modules::Utils
