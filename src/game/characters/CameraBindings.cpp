/*
 * Lets content list cameras with their ids: CameraBindings exposes the list, CameraIDEntry the
 * number and camera reference inside it.
 */
#include "game/characters/CameraBindings.h"

#include "engine/graphics/VirtualCamera.h"

namespace Modules::CameraUtils {

void CameraIDEntry::Describe(engine::SchemaBuilder<CameraIDEntry>& s)
{
    s.Field("ID", &CameraIDEntry::ID).Field("Camera", &CameraIDEntry::Camera);
}

void CameraBindings::Describe(engine::SchemaBuilder<CameraBindings>& s)
{
    s.Field("Cameras", &CameraBindings::Cameras);
}

} // namespace Modules::CameraUtils
