#include "root/EngineTimeSystem.h"

#include "engine/core/Time.h"

void EngineTimeSystem::Run(ecs::Systems&)
{
    if (!_time)
        return;
    _time->Time = _engineTime.time;
    _time->DeltaTime = _engineTime.deltaTime;
}
