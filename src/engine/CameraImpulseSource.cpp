/*
 * Passes the source's Amplitude and Duration to the live camera, and does nothing without a
 * current engine or live camera.
 */
#include "engine/CameraImpulseSource.h"

#include "engine/Engine.h"
#include "engine/VirtualCamera.h"

namespace engine {

void CameraImpulseSource::GenerateImpulse()
{
    Engine* engine = Engine::Current();
    if (VirtualCamera* live = engine ? VirtualCamera::Live(*engine) : nullptr)
        live->AddImpulse(Amplitude, Duration);
}

} // namespace engine
