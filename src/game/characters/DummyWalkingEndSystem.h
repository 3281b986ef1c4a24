#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Animations {

// When a round ends either way, the dummies stop where they are: the walk animation goes to
// rest and their paths pause.
class DummyWalkingEndSystem : public ecs::IRunSystem {
public:
    explicit DummyWalkingEndSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Filter& _roundFailed;
    ecs::Filter& _roundCompleted;
};

} // namespace Modules::Velmora::Animations
