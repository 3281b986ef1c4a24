/*
 * Counts down the delay that Init starts, then marks the platform initialised and calls the stored
 * callback once.
 */
#include "services/analytics/LocalSocialPlatform.h"

void LocalSocialPlatform::Init(std::function<void()> onDone)
{
    _onDone = std::move(onDone);
    _remaining = _delay;
}

void LocalSocialPlatform::Update(float deltaTime)
{
    if (_remaining < 0)
        return;
    _remaining -= deltaTime;
    if (_remaining > 0)
        return;
    // A negative value means idle. It is set before the callback runs, so a callback that calls
    // Init again keeps its new delay.
    _remaining = -1;
    _initialized = true;
    if (auto done = std::move(_onDone))
        done();
}
