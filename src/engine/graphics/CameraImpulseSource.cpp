#include "engine/graphics/CameraImpulseSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/VirtualCamera.h"

namespace engine {

void CameraImpulseSource::GenerateImpulse()
{
    // The cameras of this source's own engine (a loose scene has none to shake).
    const Scene& scene = GetSceneObject().GetScene();
    if (VirtualCamera* live = scene.HasEngine() ? VirtualCamera::Live(scene.GetEngine()) : nullptr)
        live->AddImpulse(Amplitude, Duration);
}

} // namespace engine
