#pragma once

#include "engine/content/ConfigAsset.h"
#include "root/ISystemsProvider.h"

namespace Modules::Positioning {

// The position-sync module: UPositionSyncSystem, URotationsSyncSystem and the end-frame
// removal of LazyPositionUpdate.
class PositioningSystemsProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;
};

} // namespace Modules::Positioning
