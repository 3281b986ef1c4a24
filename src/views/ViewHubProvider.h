#pragma once

#include "engine/content/ConfigAsset.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"
#include "views/ViewHub.h"

#include <memory>

namespace Modules::ViewHub {

// The view module: the allocator system, the end-frame removal of AllocateView and the
// EngineView reset that destroys a view's scene object with its entity.
class ViewHubProvider : public engine::ConfigAsset, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<ViewHubProvider>& s);

private:
    std::shared_ptr<ViewHub> _hub;
};

} // namespace Modules::ViewHub
