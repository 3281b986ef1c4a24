/*
 * Checks when a renderer counts as seen by a camera and that its object hears of each change once.
 * A box sits in front of a camera; the tests move it, switch things off or mask its layer, step
 * frames and compare IsVisible with the counts kept by a probe on the same object. The counts run
 * on through a test, so an expected number includes the earlier changes.
 */
#include "support/EngineFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/VisibilityModule.h"

namespace {

struct VisibilityProbe : engine::Behaviour {
    int Visible = 0;
    int Invisible = 0;
    void OnBecameVisible() override { ++Visible; }
    void OnBecameInvisible() override { ++Invisible; }
};

class RenderVisibilityTest : public testsupport::EngineTest {
protected:
    RenderVisibilityTest()
    {
        Engine.AddModule(std::make_shared<engine::VisibilityModule>(Engine));
        auto& cam = Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddBehaviour<engine::Camera>();
        auto& box = Create("Box");
        renderer = &box.AddBehaviour<engine::MeshRenderer>(engine::PrimitiveType::Box);
        probe = &box.AddBehaviour<VisibilityProbe>();
    }
    void MoveBox(engine::Vec3 p) { renderer->GetTransform().SetPosition(p); }

    engine::Camera* camera;
    engine::MeshRenderer* renderer;
    VisibilityProbe* probe;
};

TEST_F(RenderVisibilityTest, LeavingAndReenteringTheViewSendsEachChangeOnce)
{
    Step();
    EXPECT_TRUE(renderer->IsVisible());
    EXPECT_EQ(probe->Visible, 1);
    EXPECT_EQ(probe->Invisible, 0);

    MoveBox({500, 0, 0});
    // Three frames out of view, yet one call: the callback marks the change, not the state.
    Step(3);
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(probe->Invisible, 1);

    MoveBox({0, 0, -20}); // behind the camera: still out of view
    Step();
    EXPECT_EQ(probe->Invisible, 1);
    EXPECT_EQ(probe->Visible, 1);

    MoveBox({2, 1, 0});
    Step(2);
    EXPECT_TRUE(renderer->IsVisible());
    EXPECT_EQ(probe->Visible, 2);
    EXPECT_EQ(probe->Invisible, 1);
}

TEST_F(RenderVisibilityTest, ABoxStraddlingTheEdgeStillCounts)
{
    // The right edge of the view passes x = 10.5 k at the box's far face (z = 0.5); a
    // box centred just past it still has its left half on screen.
    Step();
    // Half the view's width per unit of depth. With a 60 degree field and aspect 1, k would be
    // 0.577 and edge 10.5 * 0.577 + 0.5 = 6.56.
    float k = std::tan(glm::radians(camera->FieldOfView * 0.5f)) * camera->Aspect();
    float edge = 10.5f * k + 0.5f;
    MoveBox({edge - 0.05f, 0, 0});
    Step();
    EXPECT_TRUE(renderer->IsVisible());
    // Now the box's left face is at 10.5 k + 0.05, just outside.
    MoveBox({edge + 0.05f, 0, 0});
    Step();
    EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(RenderVisibilityTest, DisabledRendererCameraOrMaskedLayerIsNotSeen)
{
    Step();
    ASSERT_EQ(probe->Visible, 1);

    renderer->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->Invisible, 1);
    renderer->SetEnabled(true);
    Step();
    EXPECT_EQ(probe->Visible, 2);

    camera->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->Invisible, 2);
    camera->SetEnabled(true);

    renderer->GetSceneObject().SetLayer(5);
    // Clears bit 5 only. The camera comes back on in the same frame, so without the mask Visible
    // would go to 3.
    camera->CullingMask = ~(1u << 5);
    Step();
    EXPECT_FALSE(renderer->IsVisible());
    EXPECT_EQ(probe->Invisible, 2);
    EXPECT_EQ(probe->Visible, 2);
}

TEST_F(RenderVisibilityTest, ACallbackMayDestroyTheObject)
{
    struct SelfDestruct : engine::Behaviour {
        void OnBecameVisible() override { GetSceneObject().Destroy(); }
    };
    renderer->GetSceneObject().AddBehaviour<SelfDestruct>();
    // Taken before the frame runs, since renderer and probe belong to the box and must not be used
    // once it is gone.
    engine::Ref<engine::SceneObject> box(renderer->GetSceneObject());
    Step(2);
    EXPECT_FALSE(box);
}

} // namespace
