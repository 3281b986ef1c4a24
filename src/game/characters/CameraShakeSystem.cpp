/*
 * Turns ShakeCamera requests into noise gains on a camera found by id among the registered ones.
 * The camera and its noise pointer are kept between runs and shared by all requests, so the lookup
 * happens again only after a shake ends or the camera is gone.
 */
#include "game/characters/CameraShakeSystem.h"

#include "ecs/Entity.h"
#include "engine/graphics/VirtualCamera.h"
#include "game/characters/CameraComponents.h"

namespace Modules::CameraUtils {

CameraShakeSystem::CameraShakeSystem(ecs::World& world)
    : _filter(world.Filter<ShakeCamera>().End()), _cameras(world.Filter<VirtualCamera>().End())
{
}

void CameraShakeSystem::Run(ecs::Systems&)
{
    for (ecs::Entity request : _filter) {
        auto& shake = request.Get<ShakeCamera>();
        if (!targetCamera) {
            // Cleared together with the lost camera, because the pointer leads into that camera's
            // own data.
            targetCameraNoise = nullptr;
            for (ecs::Entity entry : _cameras) {
                const auto& registered = entry.Get<VirtualCamera>();
                if (registered.id == shake.CameraId && registered.Camera) {
                    targetCamera = registered.Camera;
                    targetCameraNoise = &registered.Camera->GetNoise();
                    break;
                }
            }
        }
        if (!targetCamera || !targetCameraNoise)
            continue; // no such camera: the request waits, shaking nothing
        if (shake.ShakeDuration > 0) {
            targetCameraNoise->AmplitudeGain = shake.ShakeAmplitude;
            targetCameraNoise->FrequencyGain = shake.ShakeFrequency;
            // With 0.05 s left and frames of 0.02 s, three runs shake and the fourth, at -0.01,
            // ends it.
            shake.ShakeDuration -= _t ? _t->DeltaTime : 0.0f;
        } else {
            targetCameraNoise->AmplitudeGain = 0; // the frequency gain stays as it was
            targetCamera.Reset();
            request.Del<ShakeCamera>();
        }
    }
}

} // namespace Modules::CameraUtils
