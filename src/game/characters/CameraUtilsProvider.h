#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "root/ISystemsProvider.h"

namespace Modules::CameraUtils {

class CameraBindings;

// The camera module ("CameraUtils"): registers the bound cameras and serves switch requests.
// The shake runs in the game module instead.
class CameraUtilsProvider : public engine::Behaviour, public ISystemsProvider {
public:
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    static void Describe(engine::SchemaBuilder<CameraUtilsProvider>& s);

    // Authored.
    engine::Ref<CameraBindings> _cameraBindings;
};

} // namespace Modules::CameraUtils
