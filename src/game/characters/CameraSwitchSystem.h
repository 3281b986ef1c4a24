#pragma once

#include "ecs/ISystem.h"

namespace ecs {
class Filter;
class World;
} // namespace ecs

namespace Modules::CameraUtils {

// Serves SwitchCameraTag: the named camera is enabled and aimed at / follows the target's
// view; every other registered camera is disabled.
class CameraSwitchSystem : public ecs::IRunSystem {
public:
    explicit CameraSwitchSystem(ecs::World& world);
    void Run(ecs::Systems& systems) override;

private:
    ecs::Filter& _filter;
    ecs::Filter& _cameras;
};

} // namespace Modules::CameraUtils
