#pragma once

#include "ecs/EntityHandle.h"
#include "engine/core/Ref.h"

namespace engine {
class VirtualCamera;
}

namespace Modules::CameraUtils {

// One entity per registered virtual camera.
struct VirtualCamera {
    int id = 0;
    engine::Ref<engine::VirtualCamera> Camera;
};

// Shake the camera CameraId through its noise gains until ShakeDuration runs out; the
// request then removes itself. A request naming an unregistered camera stays and does nothing.
struct ShakeCamera {
    float ShakeDuration = 0;  // seconds left
    float ShakeAmplitude = 0; // noise amplitude gain
    float ShakeFrequency = 0; // noise frequency gain
    int CameraId = 0;
};

// One-shot request: make camera CameraId the live one, aiming at and following target's view.
struct SwitchCameraTag {
    bool LookAt = false;
    bool Follow = false;
    ecs::Entity target;
    int CameraId = 0;
};

} // namespace Modules::CameraUtils
