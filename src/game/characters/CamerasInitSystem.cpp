/*
 * Turns the authored camera list into entities that other systems can filter; without bindings it
 * creates none.
 */
#include "game/characters/CamerasInitSystem.h"

#include "ecs/Entity.h"
#include "game/characters/CameraBindings.h"
#include "game/characters/CameraComponents.h"

namespace Modules::CameraUtils {

void CamerasInitSystem::Init(ecs::Systems&)
{
    auto* bindings = _bindings.Get();
    if (!bindings)
        return;
    for (const auto& entry : bindings->Cameras) {
        // Entries sharing an id are not merged: each gets its own entity.
        auto& camera = _world.Get<VirtualCamera>(_world.NewEntity());
        camera.id = entry.ID;
        camera.Camera = entry.Camera;
    }
}

} // namespace Modules::CameraUtils
