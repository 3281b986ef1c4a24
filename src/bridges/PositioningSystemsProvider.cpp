#include "bridges/PositioningSystemsProvider.h"

#include "bridges/PositionComponents.h"
#include "bridges/UPositionSyncSystem.h"
#include "bridges/URotationsSyncSystem.h"
#include "ecs/Systems.h"

namespace Modules::Positioning {

// Builds the position-sync group, with the position system added ahead of the rotation system.
std::unique_ptr<ecs::Systems> PositioningSystemsProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                                     ecs::Systems&)
{
    auto group = std::make_unique<ecs::Systems>(world, Name());
    group->Add(std::make_unique<UPositionSyncSystem>(world)).Add(std::make_unique<URotationsSyncSystem>(world));
    // Goes into endFrame, not into the group, so the removal of the request is kept apart from the
    // systems that read it.
    endFrame.OneFrame<LazyPositionUpdate>();
    return group;
}

} // namespace Modules::Positioning
