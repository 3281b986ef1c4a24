#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/Frustum.h"
#include "engine/platform/EngineModule.h"

#include <vector>

namespace engine {

class Camera;
class Engine;
class Renderer;

// After the updates of each frame: lets the live virtual camera place the main camera,
// then tests every enabled renderer against every enabled camera and sends
// OnBecameVisible / OnBecameInvisible to the behaviours of the renderer's object when
// that changes. Runs headless too, so gameplay that waits for "off screen" works the same.
class VisibilityModule : public EngineModule {
public:
    explicit VisibilityModule(Engine& engine) : _engine(engine) {}

    void AfterUpdate() override;
    // The pass on its own (no virtual cameras), for callers outside the frame loop.
    void UpdateVisibility();

private:
    Engine& _engine;
    struct CameraView {
        Frustum View;
        uint32_t Mask;
    };
    std::vector<CameraView> _views;
    std::vector<Ref<Renderer>> _changed; // kept between frames, so a frame allocates nothing
};

} // namespace engine
