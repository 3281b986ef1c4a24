#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"

#include <memory>

namespace Modules::Velmora::UI {

// The HUD drawers' group. Listed after the game module and the screen framework, whose
// signals the drawers read in the same frame. Shares the level number.
class VmUIProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<VmUIProvider>& s);
};

} // namespace Modules::Velmora::UI
