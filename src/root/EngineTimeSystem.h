#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "root/TimeService.h"

namespace engine {
class Time;
}

// Copies the engine's clock into the shared TimeService; runs first in every frame.
class EngineTimeSystem : public ecs::IRunSystem {
public:
    explicit EngineTimeSystem(const engine::Time& time) : _engineTime(time) {}
    void Run(ecs::Systems& systems) override;

private:
    const engine::Time& _engineTime;
    ecs::Inject<TimeService> _time{this};
};
