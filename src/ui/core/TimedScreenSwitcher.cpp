/*
 * Ties one routine to one chain position: Start stores the position, and a step that reaches its
 * end calls Next, which reads it.
 */
#include "ui/core/TimedScreenSwitcher.h"

namespace UICoreECS {

void TimedScreenSwitcher::StopChain() { StopRoutine(_enumerator); }

void TimedScreenSwitcher::Next(bool showing)
{
    if (showing)
        ShowNext(_current);
    else
        HideNext(_current);
}

void TimedScreenSwitcher::Start(int current, bool showing)
{
    StopRoutine(_enumerator); // a step started again begins afresh
    // Set before the routine starts, because a step that does not wait reaches Next inside
    // StartRoutine.
    _current = current;
    _enumerator = StartRoutine(Step(showing));
}

} // namespace UICoreECS
