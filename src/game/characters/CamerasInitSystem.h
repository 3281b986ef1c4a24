#pragma once

#include "ecs/ISystem.h"
#include "engine/core/Ref.h"

namespace ecs {
class World;
}

namespace Modules::CameraUtils {

class CameraBindings;

// Registers every bound virtual camera as an entity with its id, once, in binding order.
class CamerasInitSystem : public ecs::IInitSystem {
public:
    CamerasInitSystem(ecs::World& world, engine::Ref<CameraBindings> bindings) : _world(world), _bindings(bindings) {}
    void Init(ecs::Systems& systems) override;

private:
    ecs::World& _world;
    engine::Ref<CameraBindings> _bindings;
};

} // namespace Modules::CameraUtils
