#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

#include <vector>

namespace engine {
class VirtualCamera;
}

namespace Modules::CameraUtils {

struct CameraIDEntry {
    int ID = 0;
    engine::Ref<engine::VirtualCamera> Camera;

    static void Describe(engine::SchemaBuilder<CameraIDEntry>& s);
};

// The scene's virtual cameras under the ids the game asks for them by.
class CameraBindings : public engine::Behaviour {
public:
    std::vector<CameraIDEntry> Cameras;

    static void Describe(engine::SchemaBuilder<CameraBindings>& s);
};

} // namespace Modules::CameraUtils
