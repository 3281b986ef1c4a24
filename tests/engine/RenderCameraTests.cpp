/*
 * Checks a camera's mapping between world and screen, the effect of replacing its projection, the
 * callbacks that reach behaviours on its object, and the choice of the main camera. The tests
 * build their cameras in the fixture's scene through MakeCamera and read points or matrices back
 * from them. Screen points computed from the world feed the two inverse calls, so the directions
 * are checked against each other. Frames are stepped where work happens between calls: a destroyed
 * camera leaving the scene, or the visibility pass.
 */
#include "support/EngineFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/VisibilityModule.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Vec2;
using engine::Vec3;

class RenderCameraTest : public testsupport::EngineTest {
protected:
    engine::Camera& MakeCamera(Vec3 position, Vec3 euler = Vec3(0), std::string tag = "Untagged")
    {
        auto& o = Create("Camera");
        o.SetTag(std::move(tag));
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddBehaviour<engine::Camera>();
    }
};

// Removes the part of d along the ray and measures the rest, so Direction must have length 1. For
// a ray from the origin along +z, the point (3, 4, 10) leaves (3, 4, 0), a distance of 5.
float DistanceToRay(const engine::Ray& ray, Vec3 p)
{
    Vec3 d = p - ray.Origin;
    return glm::length(d - ray.Direction * glm::dot(d, ray.Direction));
}

TEST_F(RenderCameraTest, ScreenPointsAndRaysRoundTrip)
{
    struct Case {
        Vec3 Position, Euler;
        bool Orthographic;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, false},
        {{3, 4, -12}, {10, -15, 5}, false},
        {{0, 2, -8}, {0, 0, 0}, true},
    };
    const Vec3 points[] = {{0, 0, 0}, {2.5f, -1.5f, 0}, {-4, 3, 6}, {1, 1, -2}};
    for (const Case& c : cases) {
        engine::Camera& camera = MakeCamera(c.Position, c.Euler);
        camera.Orthographic = c.Orthographic;
        for (Vec3 p : points) {
            SCOPED_TRACE(testing::Message() << "camera " << c.Position.x << "," << c.Position.y << " point " << p.x << "," << p.y << "," << p.z);
            Vec3 screen = camera.WorldToScreenPoint(p);
            // z is the depth in front of the camera; a point behind it would make the steps below
            // meaningless, so the test stops here.
            ASSERT_GT(screen.z, 0);
            engine::Ray ray = camera.ScreenPointToRay(Vec2(screen));
            EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-4f);
            EXPECT_LT(DistanceToRay(ray, p), 1e-3f);
            Vec3 back = camera.ScreenToWorldPoint(screen);
            EXPECT_LT(glm::length(back - p), 1e-3f);
        }
        // The destruction is carried out in the Step, so each case begins without the previous
        // camera.
        camera.GetSceneObject().Destroy();
        Step();
    }
}

TEST_F(RenderCameraTest, ScreenPixelsStartBottomLeftWithXRightAndYUp)
{
    engine::Camera& camera = MakeCamera({0, 0, -10});
    Vec2 size = Engine.ScreenSize();
    Vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, size.x / 2, 1e-3f);
    EXPECT_NEAR(centre.y, size.y / 2, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    Vec3 upRight = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, centre.x);
    EXPECT_GT(upRight.y, centre.y);
    // The bottom-left pixel looks down-left into the scene along +z.
    engine::Ray ray = camera.ScreenPointToRay({0, 0});
    EXPECT_LT(ray.Direction.x, 0);
    EXPECT_LT(ray.Direction.y, 0);
    EXPECT_GT(ray.Direction.z, 0);
}

TEST_F(RenderCameraTest, MirroredProjectionFlipsXAndResetRestoresIt)
{
    engine::Camera& camera = MakeCamera({0, 0, -10});
    engine::Mat4 normal = camera.ProjectionMatrix();
    // Multiplying on the right mirrors x before the projection, so the first column changes sign
    // and the second stays as it was.
    camera.SetProjection(camera.DefaultProjectionMatrix() * glm::scale(engine::Mat4(1), Vec3(-1, 1, 1)));
    EXPECT_FLOAT_EQ(camera.ProjectionMatrix()[0][0], -normal[0][0]);
    EXPECT_FLOAT_EQ(camera.ProjectionMatrix()[1][1], normal[1][1]);
    Vec2 size = Engine.ScreenSize();
    EXPECT_LT(camera.WorldToScreenPoint({3, 0, 0}).x, size.x / 2); // right of the level shows on the left
    camera.ResetProjection();
    EXPECT_EQ(camera.ProjectionMatrix(), normal);
    EXPECT_GT(camera.WorldToScreenPoint({3, 0, 0}).x, size.x / 2);
}

// What a mirroring behaviour on the camera does through the camera callbacks: the
// visibility pass sends "before cull", where it sets the mirrored projection.
struct Mirror : engine::Behaviour {
    bool Flip = true;
    void OnCameraBeforeCull() override
    {
        auto* camera = GetBehaviour<engine::Camera>();
        camera->ResetWorldToCamera();
        // Without this reset the next frame would multiply the already mirrored matrix again and
        // turn the picture back: -1 * -1 = 1.
        camera->ResetProjection();
        camera->SetProjection(camera->ProjectionMatrix() * glm::scale(engine::Mat4(1), Vec3(Flip ? -1 : 1, 1, 1)));
    }
    // Mirroring one axis reverses the winding of triangles, so front and back faces swap while
    // this camera renders.
    void OnCameraBeforeRender() override { GetBehaviour<engine::Camera>()->InvertCulling = Flip; }
    void OnCameraAfterRender() override { GetBehaviour<engine::Camera>()->InvertCulling = false; }
};

TEST_F(RenderCameraTest, CameraCallbacksReachTheCamerasBehaviours)
{
    // Its pass sends the cull callback during Step; the two render callbacks are sent by hand
    // below.
    Engine.AddModule(std::make_shared<engine::VisibilityModule>(Engine));
    engine::Camera& camera = MakeCamera({0, 0, -10});
    auto& mirror = camera.GetSceneObject().AddBehaviour<Mirror>();
    float sx = camera.DefaultProjectionMatrix()[0][0];
    Step();
    EXPECT_FLOAT_EQ(camera.ProjectionMatrix()[0][0], -sx);
    camera.SendBeforeRender();
    EXPECT_TRUE(camera.InvertCulling);
    camera.SendAfterRender();
    EXPECT_FALSE(camera.InvertCulling);
    mirror.Flip = false;
    Step();
    EXPECT_FLOAT_EQ(camera.ProjectionMatrix()[0][0], sx);
}

TEST_F(RenderCameraTest, MainIsTheTaggedCameraElseTheFirstEnabled)
{
    EXPECT_EQ(engine::Camera::Main(Engine), nullptr);
    engine::Camera& first = MakeCamera({0, 0, -10});
    // Created second, so it can win by its tag but not by order.
    engine::Camera& tagged = MakeCamera({0, 0, -20}, Vec3(0), "MainCamera");
    EXPECT_EQ(engine::Camera::Main(Engine), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(Engine), &first);
}

} // namespace
