#pragma once

#include <memory>

namespace ecs {
class Systems;
class World;
} // namespace ecs

// A module's contribution to the world: its systems group, its end-frame removal steps
// and the services it shares. Implemented by configuration assets and scene behaviours.
class ISystemsProvider {
public:
    virtual ~ISystemsProvider() = default;
    // Returns the module's group bound to `world`. May add one-frame removal steps to
    // `endFrame` and register services on `mainSystems`; must not run or initialise anything.
    virtual std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                     ecs::Systems& mainSystems) = 0;
};
