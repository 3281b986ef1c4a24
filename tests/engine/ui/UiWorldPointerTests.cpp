#include "UiTestScene.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>
#include <vector>

using namespace uitest;

namespace {

class WorldLog : public engine::Behaviour, public engine::PointerHandler {
public:
    std::vector<std::string> Calls;
    engine::Vec3 Point{0};
    void OnPointerDown(const engine::PointerEventData& e) override
    {
        Calls.push_back("down");
        Point = e.WorldPoint;
    }
    void OnPointerUp(const engine::PointerEventData&) override { Calls.push_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Calls.push_back("click"); }
};

class UiWorldPointer : public UiTest {
protected:
    UiWorldPointer()
    {
        Engine.AddModule(std::make_shared<engine::PhysicsWorld>());
        SceneObject& camera = Create("Camera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddBehaviour<engine::Camera>();
    }
};


TEST_F(UiWorldPointer, PressesThatMissTheUiGoToTheColliderUnderThePointer)
{
    // A dummy whose collider sits on a child: the handler on the root hears it.
    SceneObject& dummy = Create("Dummy");
    auto& log = dummy.AddBehaviour<WorldLog>();
    SceneObject& body = Create("Body", &dummy);
    body.AddBehaviour<engine::BoxCollider>().Size = {2, 2, 2};

    const Vec2 centre{540, 960}; // the camera looks at the origin through the screen centre
    Tap(centre);
    EXPECT_EQ(log.Calls, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_NEAR(log.Point.z, -1, 1e-3f);
    EXPECT_FALSE(Events.IsPointerOverUi());

    // UI over the same point takes the press.
    log.Calls.clear();
    SceneObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {200, 200}, &clicks);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Events.IsPointerOverUi());
    EXPECT_TRUE(log.Calls.empty());

    // Pressed on the world, released over nothing: up but no click.
    canvas.SetActive(false);
    Down(centre);
    Up({10, 10});
    EXPECT_EQ(log.Calls, (std::vector<std::string>{"down", "up"}));
}

} // namespace
