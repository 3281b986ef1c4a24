/*
 * Builds the camera module's group of systems from the authored bindings and passes ownership to
 * the caller.
 */
#include "game/characters/CameraUtilsProvider.h"

#include "ecs/Systems.h"
#include "game/characters/CameraBindings.h"
#include "game/characters/CameraSwitchSystem.h"
#include "game/characters/CamerasInitSystem.h"

namespace Modules::CameraUtils {

void CameraUtilsProvider::Describe(engine::SchemaBuilder<CameraUtilsProvider>& s)
{
    s.Field("_cameraBindings", &CameraUtilsProvider::_cameraBindings);
}

std::unique_ptr<ecs::Systems> CameraUtilsProvider::GetSystems(ecs::World& world, ecs::Systems&, ecs::Systems&)
{
    auto systems = std::make_unique<ecs::Systems>(world, "CameraUtils");
    // The init system creates the camera entities that the switch system looks up; it receives the
    // bindings reference and resolves it in Init.
    systems->Add(std::make_unique<CamerasInitSystem>(world, _cameraBindings))
        .Add(std::make_unique<CameraSwitchSystem>(world));
    return systems;
}

} // namespace Modules::CameraUtils
