#include "engine/graphics/CameraImpulseSource.h"

#include "engine/core/Engine.h"
#include "engine/graphics/VirtualCamera.h"

namespace engine {

void CameraImpulseSource::GenerateImpulse()
{
    Engine* engine = Engine::Current();
    if (VirtualCamera* live = engine ? VirtualCamera::Live(*engine) : nullptr)
        live->AddImpulse(Amplitude, Duration);
}

} // namespace engine
