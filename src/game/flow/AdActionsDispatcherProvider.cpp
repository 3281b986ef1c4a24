/*
 * Builds the system group that runs the dispatcher over the shared ad action storage.
 */
#include "game/flow/AdActionsDispatcherProvider.h"

#include "ecs/Systems.h"
#include "gamecore/ProjectContainer.h"
#include "services/ads/AdActionStorage.h"
#include "services/ads/AdActionsDispatcher.h"

namespace Modules::BaseAds {

std::unique_ptr<ecs::Systems> AdActionsDispatcherProvider::GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems&)
{
    auto systems = std::make_unique<ecs::Systems>(world, "AdActionsDispatcher");
    // Without a registered storage the group is returned empty, not null, so the caller needs no
    // special case.
    if (auto storage = GameCore::ProjectContainer::Lookup<AdActionStorage>())
        systems->Add(std::make_unique<AdActionsDispatcher>(world, storage));
    return systems;
}

} // namespace Modules::BaseAds
