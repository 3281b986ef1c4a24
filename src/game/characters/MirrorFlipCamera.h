#pragma once

#include "engine/core/LiveInstances.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/Schema.h"

namespace engine {
class Camera;
}

namespace Modules::CameraUtils {

// On the rendering camera: shows the picture mirrored left to right while FlipHorizontal is
// set (mirrored levels), by scaling the projection by (-1, 1, 1) and drawing with the front
// faces swapped. A scene singleton; the level spawner sets the flag at every level request.
class MirrorFlipCamera : public engine::Behaviour {
public:
    ~MirrorFlipCamera() override;

    static MirrorFlipCamera* Instance() { return _instances.Latest(); }

    bool FlipHorizontal() const { return flipHorizontal; }
    void SetFlipHorizontal(bool flip) { flipHorizontal = flip; }

    void OnCreated() override;
    void OnDestroyed() override;
    void OnCameraBeforeCull() override;
    void OnCameraBeforeRender() override;
    void OnCameraAfterRender() override;

    static void Describe(engine::SchemaBuilder<MirrorFlipCamera>& s);

private:
    static inline engine::LiveInstances<MirrorFlipCamera> _instances;
    engine::Ref<engine::Camera> camera;
    bool flipHorizontal = false;
};

} // namespace Modules::CameraUtils
