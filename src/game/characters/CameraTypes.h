#pragma once

namespace engine {
class TypeRegistry;
}

namespace Modules::CameraUtils {

// Registers the camera behaviours: CameraBindings, CameraUtilsProvider, MirrorFlipCamera,
// LevelFraming, and the FOVZoomConfig asset.
void RegisterCameraTypes(engine::TypeRegistry& registry);

} // namespace Modules::CameraUtils
