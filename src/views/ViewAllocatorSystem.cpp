/*
 * Passes the id of each AllocateView request to the hub, along with the engine's scene and the
 * requesting entity. Without a hub, the requests go unanswered.
 */
#include "views/ViewAllocatorSystem.h"

#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "views/ViewComponents.h"
#include "views/ViewHub.h"
#include "views/ViewHubError.h"

namespace Modules::ViewHub {

ViewAllocatorSystem::ViewAllocatorSystem(ecs::World& world, std::shared_ptr<ViewHub> hub)
    : _filter(world.Filter<AllocateView>().End()), _hub(std::move(hub))
{
}

void ViewAllocatorSystem::Run(ecs::Systems&)
{
    if (!_hub)
        return;
    for (ecs::Entity entity : _filter) {
        // Caught per entity, so one failed request is logged and the others still get their views.
        try {
            _hub->Allocate(_world->Get<AllocateView>(entity).id, _engine->GetScene(), entity, *_world);
        } catch (const ViewHubError& e) {
            engine::Log::Errorf("ViewAllocatorSystem: {}", e.what());
        }
    }
}

} // namespace Modules::ViewHub
