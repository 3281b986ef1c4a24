/*
 * Holds a switcher chain for a set time by keeping its lock while waiting; the lock is released
 * before the hand-over, as the next step may take it.
 */
#include "ui/core/SleepSwithcer.h"

#include "engine/content/Schema.h"

namespace UICoreECS {

void SleepSwithcer::Describe(engine::SchemaBuilder<SleepSwithcer>& s)
{
    s.Field("_sleepTime", &SleepSwithcer::_sleepTime).Min(0).Field("_unscaledTime", &SleepSwithcer::_unscaledTime);
}

engine::Routine SleepSwithcer::Step(bool showing)
{
    LockChain();
    if (_unscaledTime)
        co_await engine::WaitRealSeconds{_sleepTime};
    else
        co_await engine::WaitSeconds{_sleepTime};
    UnlockChain();
    Next(showing);
}

} // namespace UICoreECS
