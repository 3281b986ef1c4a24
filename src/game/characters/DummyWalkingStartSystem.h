#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Velmora::Animations {

// Sets walking dummies off along their authored path once the round is in play, not while
// the tap-to-start screen still covers the level: the path plays, the animator runs at the
// path's duration (at most 2; 1 without a path) and the rig walks ("WalkSpeed" 1).
class DummyWalkingStartSystem : public ecs::IRunSystem {
public:
    explicit DummyWalkingStartSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Filter& _isPlaying;
};

} // namespace Modules::Velmora::Animations
