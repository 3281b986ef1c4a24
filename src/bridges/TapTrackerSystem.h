#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs
namespace engine {
class Engine;
class Input;
} // namespace engine

namespace Modules::UserInput {

// Turns the primary pointer into screen-wide signals once per frame: OnScreenTapDown and
// OnScreenTapUp live from this run to the next one (so every system sees each exactly
// once, wherever it runs), OnScreenHold from the press frame up to the release frame.
class TapTrackerSystem : public ecs::IRunSystem {
public:
    // Reads the Input service (or module) of the engine; without one the pointer reads idle.
    explicit TapTrackerSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    const engine::Input* FindInput() const;

    ecs::Filter& _up;
    ecs::Filter& _down;
    ecs::Filter& _filter;
    ecs::Inject<ecs::World> _ecsWorld{this};
    ecs::Inject<engine::Engine> _engine{this};
};

} // namespace Modules::UserInput
