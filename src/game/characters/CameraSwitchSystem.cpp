/*
 * Carries out camera switches by walking all registered cameras for each request, then deleting
 * the request. With several requests in one run, the last one handled decides the result.
 */
#include "game/characters/CameraSwitchSystem.h"

#include "ecs/Entity.h"
#include "engine/core/Transform.h"
#include "engine/graphics/VirtualCamera.h"
#include "game/characters/CameraComponents.h"
#include "views/ViewComponents.h"

namespace Modules::CameraUtils {

CameraSwitchSystem::CameraSwitchSystem(ecs::World& world)
    : _filter(world.Filter<SwitchCameraTag>().End()), _cameras(world.Filter<VirtualCamera>().End())
{
}

void CameraSwitchSystem::Run(ecs::Systems&)
{
    for (ecs::Entity request : _filter) {
        const SwitchCameraTag switchTo = request.Get<SwitchCameraTag>();
        // Stays null when the target entity has no view; the chosen camera's LookAt and Follow are
        // then cleared, just as when the request's flags are off.
        engine::Transform* target = nullptr;
        if (auto* view = switchTo.target.TryGet<ViewHub::EngineView>())
            target = view->Transform.Get();
        for (ecs::Entity entry : _cameras) {
            const auto& registered = entry.Get<VirtualCamera>();
            auto* camera = registered.Camera.Get();
            if (!camera)
                continue;
            if (registered.id == switchTo.CameraId) {
                camera->SetEnabled(true);
                camera->LookAt = switchTo.LookAt ? target : nullptr;
                camera->Follow = switchTo.Follow ? target : nullptr;
            } else {
                camera->SetEnabled(false);
            }
        }
        // Deleted whether or not an id matched, so a switch is tried once and never repeated on
        // later frames.
        request.Del<SwitchCameraTag>();
    }
}

} // namespace Modules::CameraUtils
