/*
 * Builds the "UICore" system group around the screen switch system, which receives the two
 * references filled in from content. A missing reference is only logged, and the group is built
 * either way. GetSystems also arranges clean-up beyond the group: UIUpdate is removed by the
 * end-frame systems, and UIScreen gets its reset function on the world.
 */
#include "ui/core/UICoreSystemsProvider.h"

#include "ecs/Systems.h"
#include "engine/platform/Log.h"
#include "engine/content/Schema.h"
#include "root/components/ScreenComponents.h"
#include "ui/core/ScreenSwitchSystem.h"
#include "ui/core/ScreensCollection.h"
#include "ui/core/UIScreenComponents.h"

namespace UICoreECS {

void UICoreSystemsProvider::Describe(engine::SchemaBuilder<UICoreSystemsProvider>& s)
{
    s.Field("_uiRoot", &UICoreSystemsProvider::_uiRoot).Field("_screens", &UICoreSystemsProvider::_screens);
}

std::unique_ptr<ecs::Systems> UICoreSystemsProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&)
{
    if (!_screens)
        engine::Log::Errorf("UICoreSystemsProvider on '{}': _screens is not set; no screen can be shown",
                            GetSceneObject().Name());
    if (!_uiRoot)
        engine::Log::Warningf("UICoreSystemsProvider on '{}': _uiRoot is not set; screens are made outside any canvas",
                              GetSceneObject().Name());
    auto group = std::make_unique<ecs::Systems>(world, "UICore");
    // Added before the switch system, so a tag set during a run stays visible until the group runs
    // again.
    group->OneFrame<ScreenUpdateTag>();
    group->Add(std::make_unique<ScreenSwitchSystem>(world, _screens, _uiRoot));
    endFrame.OneFrame<UIUpdate>();
    world.SetReset<UIScreen>(&UIScreen::CustomReset);
    return group;
}

} // namespace UICoreECS
