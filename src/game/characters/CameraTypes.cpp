/*
 * Enters the camera module's types in the content registry, four as behaviours and one as a
 * config.
 */
#include "game/characters/CameraTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/characters/CameraBindings.h"
#include "game/characters/CameraUtilsProvider.h"
#include "game/characters/FOVZoomConfig.h"
#include "game/characters/LevelFraming.h"
#include "game/characters/MirrorFlipCamera.h"

namespace Modules::CameraUtils {

void RegisterCameraTypes(engine::TypeRegistry& registry)
{
    // Each string is the name content must use for the type, so it has to stay put if the class is
    // renamed.
    registry.Behaviour<CameraBindings>("CameraBindings")
        .Behaviour<CameraUtilsProvider>("CameraUtilsProvider")
        .Behaviour<MirrorFlipCamera>("MirrorFlipCamera")
        .Behaviour<LevelFraming>("LevelFraming")
        .Config<FOVZoomConfig>("FOVZoomConfig");
}

} // namespace Modules::CameraUtils
