/*
 * Mirrors a camera's picture through its render callbacks: the projection is rebuilt before
 * culling, the face culling is swapped before drawing and put back afterwards. The three callbacks
 * share the flag and the Camera found in OnCreated, and do nothing without that Camera.
 */
#include "game/characters/MirrorFlipCamera.h"

#include "engine/graphics/Camera.h"
#include "engine/platform/Log.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Modules::CameraUtils {

void MirrorFlipCamera::Describe(engine::SchemaBuilder<MirrorFlipCamera>& s)
{
    s.Property("flipHorizontal", &MirrorFlipCamera::FlipHorizontal, &MirrorFlipCamera::SetFlipHorizontal);
}

MirrorFlipCamera::~MirrorFlipCamera()
{
    _instances.Remove(this);
}

void MirrorFlipCamera::OnCreated()
{
    _instances.Add(this);
    camera = GetBehaviour<engine::Camera>();
    if (!camera)
        engine::Log::Errorf("MirrorFlipCamera on '{}': needs a Camera on the same object", GetSceneObject().Name());
}

void MirrorFlipCamera::OnDestroyed()
{
    _instances.Remove(this);
}

void MirrorFlipCamera::OnCameraBeforeCull()
{
    auto* cam = camera.Get();
    if (!cam)
        return;
    cam->ResetWorldToCamera();
    cam->ResetProjection();
    const engine::Vec3 scale(flipHorizontal ? -1.0f : 1.0f, 1.0f, 1.0f);
    // The scale is applied to the default projection, not the current one, so flips never build up
    // from frame to frame. Scaling on the right negates x in view space, which also reverses the
    // triangles' winding; OnCameraBeforeRender makes up for that.
    cam->SetProjection(cam->DefaultProjectionMatrix() * glm::scale(engine::Mat4(1.0f), scale));
}

void MirrorFlipCamera::OnCameraBeforeRender()
{
    if (auto* cam = camera.Get())
        cam->InvertCulling = flipHorizontal;
}

void MirrorFlipCamera::OnCameraAfterRender()
{
    if (auto* cam = camera.Get())
        cam->InvertCulling = false;
}

} // namespace Modules::CameraUtils
