#pragma once

#include "engine/content/ConfigAsset.h"
#include "root/ISystemsProvider.h"

namespace Modules::UPhysics {

// The physics-signal module: no systems, only the end-frame removal of Collidied and
// Triggered.
class UPhysicsProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;
};

} // namespace Modules::UPhysics
