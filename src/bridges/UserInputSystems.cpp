/*
 * Builds the module's system group and registers its one-frame components.
 */
#include "bridges/UserInputSystems.h"

#include "bridges/InputComponents.h"
#include "bridges/TapTrackerSystem.h"
#include "ecs/Systems.h"

namespace Modules::UserInput {

std::unique_ptr<ecs::Systems> UserInputSystems::GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&)
{
    auto group = std::make_unique<ecs::Systems>(world, Name());
    group->Add(std::make_unique<TapTrackerSystem>(world));
    // These go into the caller's endFrame group, so their removal is not part of the returned
    // group.
    endFrame.OneFrame<PointerDown>().OneFrame<PointerClick>().OneFrame<PointerUp>();
    return group;
}

} // namespace Modules::UserInput
