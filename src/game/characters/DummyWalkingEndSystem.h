#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Animations {

// When a round's outcome is decided (the end pause starts, or an instant loss) and again when
// it ends either way, the dummies stop where they are: the walk animation goes to rest, their
// paths pause, and gunners stop watching (their cone goes; no shot leaves any more).
class DummyWalkingEndSystem : public ecs::IRunSystem {
public:
    explicit DummyWalkingEndSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Filter& _roundFailed;
    ecs::Filter& _roundCompleted;
    ecs::Filter& _decided;
};

} // namespace Modules::Velmora::Animations
