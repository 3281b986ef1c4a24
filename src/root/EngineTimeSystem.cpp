/*
 * Each run overwrites all three shared fields, so nothing accumulates between frames.
 */
#include "root/EngineTimeSystem.h"

#include "engine/core/Time.h"

void EngineTimeSystem::Run(ecs::Systems&)
{
    _time->Time = _engineTime.time;
    _time->DeltaTime = _engineTime.deltaTime;
    _time->PhysicsBlend = _engineTime.physicsBlend;
}
