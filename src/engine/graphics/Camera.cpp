/*
 * Builds a camera's view and projection matrices and uses them to convert points between world and
 * screen. The conversions all go through ViewProjection and PixelSize, so a projection, view or
 * picture size that has been set takes effect in them as well. Without such an override the
 * matrices are rebuilt on each call, so a changed field or a moved transform shows at once.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/BehaviourBroadcast.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Mat4 Camera::DefaultProjectionMatrix() const
{
    float aspect = Aspect();
    // Near must stay above zero and far beyond near, or the projection would divide by zero: near
    // 0.3 with far 0.1 gives far 0.3003.
    float nearClip = std::max(NearClip, 1e-4f);
    float farClip = std::max(FarClip, nearClip * 1.001f);
    if (Orthographic) {
        float h = OrthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    float fov = std::clamp(FieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

Mat4 Camera::ProjectionMatrix() const
{
    return _projection ? *_projection : DefaultProjectionMatrix();
}

Mat4 Camera::WorldToCameraMatrix() const
{
    if (_view)
        return *_view;
    // The inverse of the camera's pose, leaving out scale: position is undone first, then
    // rotation, whose inverse is the conjugate for a unit quaternion.
    const Transform& t = GetTransform();
    Mat4 rotation = glm::mat4_cast(glm::conjugate(t.Rotation()));
    Mat4 translation = glm::translate(Mat4(1.0f), -t.Position());
    // Our cameras look along +z; OpenGL's view space looks down -z.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * rotation * translation;
}

Vec2 Camera::PixelSize() const
{
    if (_pixelSize)
        return *_pixelSize;
    Vec2 size = GetEngine().ScreenSize();
    return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

float Camera::Aspect() const
{
    Vec2 size = PixelSize();
    return size.x / size.y;
}

Ray Camera::ScreenPointToRay(const Vec2& pixels) const
{
    Vec2 size = PixelSize();
    // Maps pixels to -1..1: x = 600 on a picture 800 wide gives 600 / 800 * 2 - 1 = 0.5.
    Vec2 ndc = pixels / size * 2.0f - 1.0f;
    Mat4 inverse = glm::inverse(ViewProjection());
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    Vec3 origin = Vec3(nearPoint) / nearPoint.w;
    Vec3 end = Vec3(farPoint) / farPoint.w;
    return {origin, glm::normalize(end - origin)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const
{
    Vec4 clip = ViewProjection() * Vec4(world, 1);
    Vec2 size = PixelSize();
    // Under perspective, w is 0 for a point in the camera's own plane; the tiny substitute keeps
    // the division finite.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vec2 ndc = Vec2(clip) / w;
    Vec4 view = WorldToCameraMatrix() * Vec4(world, 1);
    return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, -view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const
{
    Ray ray = ScreenPointToRay(Vec2(screen));
    // The ray's direction has a component along forward; scale to reach depth z.
    Mat4 view = WorldToCameraMatrix();
    Vec3 forward = glm::normalize(Vec3(glm::inverse(view) * Vec4(0, 0, -1, 0)));
    // The ray starts on the near plane, not at the camera, so the depth already covered is
    // subtracted: for z = 5, near 0.3 and along 0.5, it runs (5 - 0.3) / 0.5 = 9.4 units.
    float originDepth = -(view * Vec4(ray.Origin, 1)).z;
    float along = glm::dot(ray.Direction, forward);
    if (std::abs(along) < 1e-6f)
        return ray.Origin;
    return ray.GetPoint((screen.z - originDepth) / along);
}

Camera* Camera::Main(Engine& engine)
{
    // Fallback while the search for a tagged camera goes on; stays null if no camera is active and
    // enabled.
    Camera* first = nullptr;
    for (Camera* camera : engine.GetScene().FindBehaviours<Camera>()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->GetSceneObject().CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

void Camera::SendBeforeCull()
{
    ForEachBehaviourOf(GetSceneObject(), [](Behaviour& b) { b.OnCameraBeforeCull(); });
}

void Camera::SendBeforeRender()
{
    ForEachBehaviourOf(GetSceneObject(), [](Behaviour& b) { b.OnCameraBeforeRender(); });
}

void Camera::SendAfterRender()
{
    ForEachBehaviourOf(GetSceneObject(), [](Behaviour& b) { b.OnCameraAfterRender(); });
}

} // namespace engine
