#include "root/EngineTimeSystem.h"

#include "engine/core/Time.h"

#include <algorithm>

void EngineTimeSystem::Run(ecs::Systems&)
{
    _time->Time = _engineTime.time;
    _time->DeltaTime = _engineTime.deltaTime;
    _time->FrameTime = std::min(_engineTime.unscaledDeltaTime, _engineTime.maximumDeltaTime);
}
