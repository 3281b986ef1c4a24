#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/graphics/Frustum.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

#include <cstdint>
#include <optional>

namespace engine {

template <class T>
class SchemaBuilder;

enum class CameraClear { Sky, SolidColor, DepthOnly };

// A view into the scene. Looks along its transform's forward (+z by default) with +y
// up and +x to the right of the picture. Screen points are pixels from the bottom-left.
class Camera : public Behaviour {
public:
    float FieldOfView = 60.0f; // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f; // half the view height in world units
    // Cameras render in ascending depth; a later one draws over an earlier one.
    int Depth = 0;
    uint32_t CullingMask = 0xFFFFFFFFu; // bit per layer
    CameraClear Clear = CameraClear::Sky;
    Color ClearColor{0.55f, 0.78f, 0.95f, 1.0f};
    Color SkyTop{0.38f, 0.66f, 0.96f, 1.0f};
    Color SkyBottom{0.84f, 0.93f, 1.0f, 1.0f};
    // Set while a mirrored projection is in force, so that the renderer swaps the
    // winding of front faces and mirrored geometry is not culled.
    bool InvertCulling = false;

    // The projection in force: the one set by SetProjection, else the default one
    // built from the fields above and the screen's aspect ratio.
    Mat4 ProjectionMatrix() const;
    Mat4 DefaultProjectionMatrix() const;
    void SetProjection(const Mat4& projection) { _projection = projection; }
    void ResetProjection() { _projection.reset(); }
    bool HasCustomProjection() const { return _projection.has_value(); }

    // World to view space (OpenGL convention: the view looks down -z).
    Mat4 WorldToCameraMatrix() const;
    void SetWorldToCamera(const Mat4& view) { _view = view; }
    void ResetWorldToCamera() { _view.reset(); }
    Mat4 ViewProjection() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    Frustum GetFrustum() const { return Frustum(ViewProjection()); }

    // Size of the picture in pixels: the engine's screen unless overridden (off-screen
    // renders of another size).
    Vec2 PixelSize() const;
    void SetPixelSize(std::optional<Vec2> size) { _pixelSize = size; }
    float Aspect() const;

    // Ray from the near plane through a screen point (pixels, bottom-left origin).
    Ray ScreenPointToRay(const Vec2& pixels) const;
    // x, y in pixels (bottom-left origin); z = distance in front of the camera along
    // its forward (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

    // The camera tagged "MainCamera" (enabled and active), else the first enabled one.
    static Camera* Main(Engine& engine);

    // Callbacks on the behaviours of this camera's scene object; the visibility pass
    // and the renderer call them.
    void SendBeforeCull();
    void SendBeforeRender();
    void SendAfterRender();

    static void Describe(SchemaBuilder<Camera>& s);

private:
    std::optional<Mat4> _projection;
    std::optional<Mat4> _view;
    std::optional<Vec2> _pixelSize;
};

} // namespace engine
