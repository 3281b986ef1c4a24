#pragma once

#include "engine/content/ConfigAsset.h"
#include "root/ISystemsProvider.h"

namespace Modules::UserInput {

// The pointer-input module: TapTrackerSystem, and the end-frame removal of the per-view
// pointer tags.
class UserInputSystems : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;
};

} // namespace Modules::UserInput
