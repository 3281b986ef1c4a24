#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"

namespace Modules::BaseAds {

// The "AdActionsDispatcher" module: runs the ad actions kept in the project container's storage.
class AdActionsDispatcherProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<AdActionsDispatcherProvider>&) {}
};

} // namespace Modules::BaseAds
