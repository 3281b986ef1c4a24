#pragma once

#include "ecs/ISystem.h"
#include "ecs/Inject.h"
#include "engine/core/Ref.h"
#include "root/TimeService.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace engine {
class VirtualCamera;
struct NoiseSettings;
} // namespace engine

namespace Modules::CameraUtils {

// Shakes a registered virtual camera through its noise gains while a ShakeCamera request
// lasts. The camera taken by the first request stays the shaken one until that shake ends,
// whatever later requests name.
class CameraShakeSystem : public ecs::IRunSystem {
public:
    explicit CameraShakeSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Filter& _cameras;
    ecs::Inject<TimeService> _t{this};
    engine::Ref<engine::VirtualCamera> targetCamera;
    engine::NoiseSettings* targetCameraNoise = nullptr; // inside targetCamera; used only while it lives
};

} // namespace Modules::CameraUtils
