#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::Positioning {

// Keeps Position and the view's transform in step, in three passes: copy back from the
// transform (SyncBackTag), push to it in world space (neither tag), push in local space on
// request (LazyPositionUpdate).
class UPositionSyncSystem : public ecs::IRunSystem {
public:
    explicit UPositionSyncSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    ecs::Filter& _syncBack;
    ecs::Filter& _filter;
    ecs::Filter& _lazyObjects;
};

} // namespace Modules::Positioning
