#include "views/ViewHubProvider.h"

#include "ecs/Systems.h"
#include "engine/platform/Log.h"
#include "views/ViewAllocatorSystem.h"
#include "views/ViewComponents.h"
#include "views/ViewHubError.h"

namespace Modules::ViewHub {

void ViewHubProvider::Describe(engine::SchemaBuilder<ViewHubProvider>& s) { s.Field("_hub", &ViewHubProvider::_hub); }

std::unique_ptr<ecs::Systems> ViewHubProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame, ecs::Systems&)
{
    auto group = std::make_unique<ecs::Systems>(world, Name());
    // The hub is built here, before anything can allocate; a bad entry costs one line and
    // leaves the entries before it usable.
    if (_hub) {
        try {
            _hub->Init();
        } catch (const ViewHubError& e) {
            engine::Log::Errorf("{}: view hub {}: {}", Key().empty() ? Name() : Key(), _hub->Key(), e.what());
        }
    } else {
        engine::Log::Warningf("{}: no view hub set; AllocateView requests are not served", Key().empty() ? Name() : Key());
    }
    group->Add(std::make_unique<ViewAllocatorSystem>(world, _hub));
    endFrame.OneFrame<AllocateView>();
    world.SetReset<EngineView>(&EngineView::CustomReset);
    return group;
}

} // namespace Modules::ViewHub
