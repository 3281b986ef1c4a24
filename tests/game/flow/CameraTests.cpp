// Cameras: registration by id, switching the live camera, shaking through noise gains, and
// the mirrored picture of mirrored levels.

#include "support/EngineFixture.h"

#include "ecs/Entity.h"
#include "ecs/Systems.h"
#include "engine/graphics/Camera.h"
#include "engine/core/Transform.h"
#include "engine/graphics/VirtualCamera.h"
#include "game/characters/CameraBindings.h"
#include "game/characters/CameraComponents.h"
#include "game/characters/CameraShakeSystem.h"
#include "game/characters/CameraUtilsProvider.h"
#include "game/characters/LevelFraming.h"
#include "game/characters/MirrorFlipCamera.h"
#include "root/TimeService.h"
#include "views/ViewComponents.h"

using namespace Modules::CameraUtils;

namespace {

// Three virtual cameras bound as ids 0, 1, 2; the camera module's group, then the shake
// system as the game module runs it.
class Cameras : public testsupport::EngineTest {
protected:
    // Builds the rig in the order it needs: bindings filled, then handed to the provider, then the
    // systems requested, and the clock registered before Init so that it is there when the systems
    // are set up.
    Cameras() : Group(World), EndFrame(World)
    {
        auto& rig = Create("Cameras");
        auto& bindings = rig.AddBehaviour<CameraBindings>();
        for (int id = 0; id < 3; ++id) {
            auto& camera = Create("Cam" + std::to_string(id), &rig).AddBehaviour<engine::VirtualCamera>();
            Virtual.push_back(&camera);
            // The id equals the index in Virtual, which lets the tests use one number for both.
            bindings.Cameras.push_back({id, &camera});
        }
        auto& provider = rig.AddBehaviour<CameraUtilsProvider>();
        provider._cameraBindings = &bindings;
        Group.Add(provider.GetSystems(World, EndFrame, Group));
        Group.Add(std::make_unique<CameraShakeSystem>(World));
        Group.Register(Clock);
        Group.Init();
    }

    // Time moves only here, by 1/60 s a frame, so 30 frames make half a second.
    void Run(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            Clock->DeltaTime = 1.0f / 60;
            Clock->Time += Clock->DeltaTime;
            Group.Run();
        }
    }
    ecs::Entity Shake(int cameraId, float duration, float amplitude, float frequency)
    {
        ecs::Entity request = World.NewEntity();
        // The component takes the camera id last, while this helper takes it first.
        World.Get<ShakeCamera>(request) = {duration, amplitude, frequency, cameraId};
        return request;
    }

    // Declared before Group and EndFrame because both are built from it. Members are constructed
    // in declaration order and destroyed in reverse, so the world also outlives them.
    ecs::World World;
    ecs::Systems Group;
    ecs::Systems EndFrame;
    std::shared_ptr<TimeService> Clock = std::make_shared<TimeService>();
    std::vector<engine::VirtualCamera*> Virtual;
};


TEST_F(Cameras, EveryBoundCameraIsRegisteredUnderItsId)
{
    auto& registered = World.Filter<VirtualCamera>().End();
    ASSERT_EQ(registered.Count(), 3u);
    int id = 0;
    // The plain name VirtualCamera is the module's component here, not engine::VirtualCamera. The
    // loop expects the filter to yield the cameras in id order.
    for (ecs::Entity e : registered) {
        EXPECT_EQ(e.Get<VirtualCamera>().id, id);
        EXPECT_EQ(e.Get<VirtualCamera>().Camera.Get(), Virtual[size_t(id)]);
        ++id;
    }
}

TEST_F(Cameras, AnExplosionShakesCameraZeroForHalfASecondAndLeavesTheFrequency)
{
    ecs::Entity request = Shake(0, 0.5f, 1, 6);
    Run();
    EXPECT_EQ(Virtual[0]->GetNoise().AmplitudeGain, 1);
    EXPECT_EQ(Virtual[0]->GetNoise().FrequencyGain, 6);
    EXPECT_EQ(Virtual[1]->GetNoise().AmplitudeGain, 0);
    // With the first frame this makes 30, exactly half a second, and the request is still present.
    // Two more frames let it end without tying the test to rounding in the summed frame times.
    Run(29);
    EXPECT_TRUE(request.Has<ShakeCamera>());
    Run(2);
    EXPECT_FALSE(request.IsAlive()) << "the spent request goes, and its entity with it";
    EXPECT_EQ(Virtual[0]->GetNoise().AmplitudeGain, 0);
    // A shake ends by dropping the amplitude to zero, and the frequency gain keeps the last value
    // it was given.
    EXPECT_EQ(Virtual[0]->GetNoise().FrequencyGain, 6);
}

TEST_F(Cameras, AShakeOfAnUnknownCameraWaitsForeverAndShakesNothing)
{
    ecs::Entity request = Shake(7, 0.2f, 1, 6);
    // That is 2 seconds, ten times the requested duration, and the duration is still untouched
    // afterwards: the countdown does not start without a matching camera.
    Run(120);
    EXPECT_TRUE(request.Has<ShakeCamera>());
    EXPECT_FLOAT_EQ(request.Get<ShakeCamera>().ShakeDuration, 0.2f);
    for (auto* camera : Virtual)
        EXPECT_EQ(camera->GetNoise().AmplitudeGain, 0);
}

TEST_F(Cameras, ALaterShakeOfAnotherCameraShakesTheHeldOneUntilItsShakeEnds)
{
    Shake(0, 0.5f, 1, 6);
    Run();
    // Camera 0 has been held since the first run, so this request's amplitude of 0.5 replaces the
    // 1 there, and camera 1, which it names, stays at 0.
    Shake(1, 0.2f, 0.5f, 2);
    Run();
    EXPECT_EQ(Virtual[1]->GetNoise().AmplitudeGain, 0);
    EXPECT_EQ(Virtual[0]->GetNoise().AmplitudeGain, 0.5f) << "the second request drives the held camera";
}

TEST_F(Cameras, SwitchingMakesOneCameraLiveAndAimsItAtTheTargetsView)
{
    auto& hero = Create("Hero");
    ecs::Entity withView = World.NewEntity();
    World.Get<Modules::ViewHub::EngineView>(withView).Transform = &hero.GetTransform();
    ecs::Entity noView = World.NewEntity();
    // No camera has id 99, so this request keeps the entity alive without shaking anything.
    World.Get<Modules::CameraUtils::ShakeCamera>(noView).CameraId = 99; // any other component

    World.Get<SwitchCameraTag>(World.NewEntity()) = {true, false, withView, 1};
    Run();
    EXPECT_FALSE(Virtual[0]->Enabled());
    EXPECT_TRUE(Virtual[1]->Enabled());
    EXPECT_FALSE(Virtual[2]->Enabled());
    EXPECT_EQ(Virtual[1]->LookAt.Get(), &hero.GetTransform());
    EXPECT_FALSE(Virtual[1]->Follow);

    // Both targets are set beforehand, so finding them empty after the switch shows that they were
    // cleared and not merely never filled.
    Virtual[2]->LookAt = &hero.GetTransform();
    Virtual[2]->Follow = &hero.GetTransform();
    World.Get<SwitchCameraTag>(World.NewEntity()) = {true, true, noView, 2};
    Run();
    EXPECT_TRUE(Virtual[2]->Enabled());
    EXPECT_FALSE(Virtual[0]->Enabled());
    EXPECT_FALSE(Virtual[1]->Enabled());
    EXPECT_FALSE(Virtual[2]->LookAt) << "a target without a view clears both";
    EXPECT_FALSE(Virtual[2]->Follow);
    EXPECT_EQ(World.Filter<SwitchCameraTag>().End().Count(), 0u);
}

TEST_F(Cameras, AMirroredPictureShowsTheRightOnTheLeftAndDrawsFrontFaces)
{
    auto& object = Create("Main Camera");
    // From z = -10 the camera looks along positive z at the origin, which puts the test point at x
    // = 3 to the right of centre.
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddBehaviour<engine::Camera>();
    auto& mirror = object.AddBehaviour<MirrorFlipCamera>();
    ASSERT_EQ(MirrorFlipCamera::Instance(), &mirror);
    const float centre = camera.PixelSize().x / 2;
    const engine::Vec3 right(3, 0, 0);

    // The flip takes effect in the before-cull event, so the event is sent again after each change
    // before the screen position is read.
    camera.SendBeforeCull();
    EXPECT_GT(camera.WorldToScreenPoint(right).x, centre);
    mirror.SetFlipHorizontal(true);
    camera.SendBeforeCull();
    EXPECT_LT(camera.WorldToScreenPoint(right).x, centre);
    // Mirroring reverses the winding of triangles, so culling has to be inverted to keep front
    // faces visible. The flag is set only between the before-render and after-render events.
    camera.SendBeforeRender();
    EXPECT_TRUE(camera.InvertCulling);
    camera.SendAfterRender();
    EXPECT_FALSE(camera.InvertCulling) << "other cameras cull as usual";

    mirror.SetFlipHorizontal(false);
    camera.SendBeforeCull();
    EXPECT_GT(camera.WorldToScreenPoint(right).x, centre);
}

TEST(LevelFramingTest, ThePlayAreaFitsEveryWindowShape)
{
    LevelFraming framing;
    framing.Size = {24, 15};
    framing.Margin = 1;
    // The area's own ratio is 24 / 15 = 1.6. At 16:9 the height decides, with a half height of 7.5
    // and a distance of about 13. At 4:3 the width decides: 12 / 1.333 = 9, a distance of about
    // 15.6.
    for (float aspect : {16.0f / 9, 4.0f / 3, 1.0f, 9.0f / 16}) {
        const float distance = framing.Distance(60, aspect);
        // The 60 passed above is the full vertical angle in degrees, so half of it gives the
        // visible half height at that distance.
        const float halfHeight = std::tan(glm::radians(30.0f)) * distance;
        EXPECT_GE(halfHeight + 1e-3f, framing.Size.y / 2) << aspect;
        EXPECT_GE(halfHeight * aspect + 1e-3f, framing.Size.x / 2) << aspect;
        // Tight on one side: no farther than it needs to be.
        EXPECT_TRUE(std::abs(halfHeight - framing.Size.y / 2) < 1e-3f ||
                    std::abs(halfHeight * aspect - framing.Size.x / 2) < 1e-3f)
            << aspect;
    }
}

} // namespace
