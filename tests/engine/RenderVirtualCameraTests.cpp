/*
 * Checks which virtual camera poses the real one, and what following, aiming, noise and impulses
 * do to that pose. The fixture builds one tagged camera; each test adds virtual cameras, changes
 * their settings, steps frames and reads the result from the real camera's transform. A changed
 * setting therefore shows in CameraPosition only after the next Step. Poses that must be untouched
 * are compared exactly, computed ones with a small tolerance.
 */
#include "support/EngineFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraImpulseSource.h"
#include "engine/graphics/VirtualCamera.h"
#include "engine/graphics/VisibilityModule.h"

namespace {

using engine::Vec3;

class RenderVirtualCameraTest : public testsupport::EngineTest {
protected:
    RenderVirtualCameraTest()
    {
        Engine.AddModule(std::make_shared<engine::VisibilityModule>(Engine));
        auto& o = Create("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.AddBehaviour<engine::Camera>();
    }
    engine::VirtualCamera& MakeVirtual(std::string name, Vec3 position)
    {
        auto& o = Create(std::move(name));
        o.GetTransform().SetPosition(position);
        return o.AddBehaviour<engine::VirtualCamera>();
    }
    Vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    engine::Camera* camera;
};

TEST_F(RenderVirtualCameraTest, TheEnabledOneDrivesTheCameraAndSwitchingCuts)
{
    auto& a = MakeVirtual("A", {0, 0, -10});
    auto& b = MakeVirtual("B", {5, 2, -15});
    // With b off before the first frame, a is the only candidate, so the expected pose does not
    // depend on the tie rules tested further down.
    b.SetEnabled(false);
    Step();
    EXPECT_TRUE(a.IsLive());
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, -10));

    // Switching: enable the requested one, disable the others.
    b.SetEnabled(true);
    a.SetEnabled(false);
    Step();
    EXPECT_TRUE(b.IsLive());
    EXPECT_EQ(CameraPosition(), Vec3(5, 2, -15));

    // Both enabled: higher priority wins, then the one enabled last.
    a.SetEnabled(true);
    Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, -10));
    // a was enabled last and would still win a tie, so only the higher priority can bring b back.
    b.Priority = 20;
    Step();
    EXPECT_EQ(CameraPosition(), Vec3(5, 2, -15));

    // None live: the camera stays where it was.
    a.SetEnabled(false);
    b.SetEnabled(false);
    Step();
    EXPECT_EQ(CameraPosition(), Vec3(5, 2, -15));
}

TEST_F(RenderVirtualCameraTest, FollowAndLookAtTrackTheirTargetsAndClearing)
{
    auto& v = MakeVirtual("V", {0, 0, -10});
    auto& target = Create("Target");
    target.GetTransform().SetPosition({3, 1, 0});
    v.Follow = &target.GetTransform();
    v.LookAt = &target.GetTransform();
    // Target at (3, 1, 0) plus this offset gives (3, 3, -8); the view direction is then (0, -2, 8)
    // normalised.
    v.FollowOffset = {0, 2, -8};
    Step();
    EXPECT_LT(glm::length(CameraPosition() - Vec3(3, 3, -8)), 1e-4f);
    Vec3 expected = glm::normalize(Vec3(3, 1, 0) - Vec3(3, 3, -8));
    EXPECT_LT(glm::length(camera->GetTransform().Forward() - expected), 1e-4f);

    target.GetTransform().SetPosition({-2, 0, 0});
    Step();
    EXPECT_LT(glm::length(CameraPosition() - Vec3(-2, 2, -8)), 1e-4f);

    // A target that dies reads as none: back to the virtual camera's own pose.
    target.Destroy();
    Step(2);
    EXPECT_LT(glm::length(CameraPosition() - Vec3(0, 0, -10)), 1e-4f);
    EXPECT_LT(glm::length(camera->GetTransform().Forward() - Vec3(0, 0, 1)), 1e-4f);
}

TEST_F(RenderVirtualCameraTest, NoiseGainsScaleTheShake)
{
    auto& v = MakeVirtual("V", {0, 0, -10});
    engine::Quat rest = v.GetTransform().Rotation();
    auto offsetNow = [&] { return glm::length(CameraPosition() - Vec3(0, 0, -10)); };

    v.GetNoise().AmplitudeGain = 0;
    v.GetNoise().FrequencyGain = 6;
    for (int i = 0; i < 30; ++i) {
        Step();
        // With zero amplitude the offset must vanish altogether, whatever the frequency gain,
        // hence exact equality.
        ASSERT_EQ(CameraPosition(), Vec3(0, 0, -10));
        ASSERT_EQ(camera->GetTransform().Rotation(), rest);
    }

    v.GetNoise().AmplitudeGain = 1;
    float largest = 0, largestStep = 0;
    // Starts from the rest pose, so the first measured step also covers the moment the shake sets
    // in.
    Vec3 previous = CameraPosition();
    for (int i = 0; i < 120; ++i) {
        Step();
        largest = std::max(largest, offsetNow());
        largestStep = std::max(largestStep, glm::length(CameraPosition() - previous));
        previous = CameraPosition();
    }
    // If each axis stays within its own amplitude, the offset can't be longer than the amplitude
    // vector; the slack below is for rounding.
    float bound = glm::length(v.GetNoise().PositionAmplitude);
    EXPECT_GT(largest, 0.05f * bound);
    EXPECT_LE(largest, bound + 1e-4f);
    EXPECT_LT(largestStep, 0.5f * bound); // smooth: no jumps from frame to frame

    // Twice the amplitude gain, twice the offset at the same phase.
    Vec3 one = v.NoisePositionOffset();
    // No Step between the two readings, so the phase is the same and only the gain differs.
    v.GetNoise().AmplitudeGain = 2;
    EXPECT_LT(glm::length(v.NoisePositionOffset() - 2.0f * one), 1e-5f);

    // Frequency gain 0 freezes the shake where it is.
    v.GetNoise().FrequencyGain = 0;
    // This frame carries the doubled amplitude into the camera; only then is there a settled
    // position to compare with.
    Step();
    Vec3 frozen = CameraPosition();
    Step(5);
    EXPECT_EQ(CameraPosition(), frozen);

    // Back to amplitude 0: exactly at rest again.
    v.GetNoise().AmplitudeGain = 0;
    Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, -10));
}

} // namespace

namespace {

TEST_F(RenderVirtualCameraTest, AnImpulseJoltsTheLiveCameraAndFades)
{
    MakeVirtual("A", {0, 0, -10});
    auto& source = Create("Bomb").AddBehaviour<engine::CameraImpulseSource>();
    source.Duration = 0.3f;
    Step();
    source.GenerateImpulse();
    float moved = 0;
    for (int i = 0; i < 6; ++i) {
        Step();
        moved = std::max(moved, glm::length(CameraPosition() - Vec3(0, 0, -10)));
    }
    EXPECT_GT(moved, 0.01f);
    // Together with the 6 frames above this passes the 0.3 s duration; the camera must then be
    // back exactly, with no residue.
    StepSeconds(0.3);
    EXPECT_EQ(CameraPosition(), Vec3(0, 0, -10));
}

} // namespace
