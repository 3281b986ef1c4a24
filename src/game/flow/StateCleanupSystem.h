#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::EventGroup {

// In a frame in which some state was entered, destroys every older state entity. Two states
// entered in one frame both keep StateEnter, so both survive until the next transition.
class StateCleanupSystem : public ecs::IRunSystem {
public:
    explicit StateCleanupSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _prevState;
    ecs::Filter& _cleanSignal;
};

} // namespace Modules::Velmora::EventGroup
