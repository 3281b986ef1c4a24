/*
 * Runs particle systems through the fixture's frame steps and checks how many particles live, how
 * they move and when playback ends. A system starts playing on creation, so the tests stop it
 * first, set its fields and then call Play, or place particles directly with Emit and EmitAt. The
 * last test also watches the random generator that systems share through the engine's services.
 */
#include "support/EngineFixture.h"

#include "engine/graphics/ParticleSystem.h"
#include "engine/platform/Random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

class RenderParticleTest : public testsupport::EngineTest {};

TEST_F(RenderParticleTest, ABurstPlaysUntilItsLastParticleDies)
{
    auto& ps = CreateWith<engine::ParticleSystem>("Burst");
    ps.Looping = false;
    // With no steady emission the burst is the sole source, so the count below is exact.
    ps.EmissionRate = 0;
    ps.Duration = 0.1f;
    ps.StartLifetime = 0.5f;
    ps.GravityModifier = 1;
    ps.Stop(true);
    ASSERT_FALSE(ps.IsPlaying());

    ps.BurstCount = 12;
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    // No frame has been stepped yet: the burst comes out within Play itself.
    EXPECT_EQ(ps.ParticleCount(), 12);
    float startVy = ps.Particles()[0].Velocity.y;
    StepSeconds(0.3);
    // At 0.3 s the 0.1 s duration is over but the particles live for 0.5 s, so the system still
    // plays without emitting.
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    // Gravity takes 9.81 * 0.3 = 2.94 off the vertical speed; the tolerance allows for whole
    // frames.
    EXPECT_NEAR(ps.Particles()[0].Velocity.y, startVy - 9.81f * 0.3f, 0.05f);
    StepSeconds(0.3);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(RenderParticleTest, EmissionRateAndStop)
{
    auto& ps = CreateWith<engine::ParticleSystem>("Stream");
    // Default: plays on creation and loops.
    EXPECT_TRUE(ps.IsPlaying());
    ps.Stop(true);
    ps.EmissionRate = 30;
    // Long enough that no particle dies during the test, so the count shows emission alone.
    ps.StartLifetime = 10;
    ps.Play();
    StepSeconds(1.0);
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
    ps.Stop();
    // An explicit Stop ends playback at once, even with particles alive, unlike the burst above
    // that ran out by itself.
    EXPECT_FALSE(ps.IsPlaying());
    int count = ps.ParticleCount();
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), count); // stopped: no new ones, old ones live on

    ps.MaxParticles = 5;
    // Emptied first, so that the five counted below come from this Emit, cut from 50 by
    // MaxParticles.
    ps.Clear();
    ps.Emit(50);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

// A system used as a pool: bursts at any place, along any way, in the colour asked for. How
// many values it takes from the game's shared generator must not depend on its looks (a
// look that shifted the shared sequence would change the game), and none with OwnRandom.
TEST_F(RenderParticleTest, BurstsAtAPlaceTakeFromTheSharedGeneratorOnlyWhatPlainOnesDo)
{
    auto shared = std::make_shared<engine::Random>(7);
    Engine.SetService(shared);
    struct Case {
        const char* Name;
        bool OwnRandom;
        float Stretch, SpinSpeed;
    };
    const Case cases[] = {{"plain", false, 1, 0}, {"turning slivers", false, 4, 900}, {"own generator", true, 4, 900}};
    uint64_t afterPlain = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from the same point of the sequence, which makes the values drawn
        // afterwards comparable.
        shared->Seed(7);
        auto& ps = CreateWith<engine::ParticleSystem>(c.Name);
        ps.PlayOnAwake = false;
        ps.Stop(true);
        // With no spread the velocity is exactly direction times speed: (-1, 0, 0) * 2 gives x =
        // -2.
        ps.ConeAngle = 0;
        ps.StartSpeed = 2;
        ps.StartLifetime = 10;
        ps.OwnRandom = c.OwnRandom;
        ps.Stretch = c.Stretch;
        ps.SpinSpeed = c.SpinSpeed;
        ps.EmitAt({3, 1, 0}, {-1, 0, 0}, 6, engine::Color(0.5f, 0.4f, 0.3f, 1));
        ASSERT_EQ(ps.ParticleCount(), 6);
        for (const auto& p : ps.Particles()) {
            EXPECT_NEAR(glm::length(p.Position - engine::Vec3(3, 1, 0)), 0.0f, 1e-5f);
            EXPECT_NEAR(p.Velocity.x, -2.0f, 1e-4f);
            EXPECT_FLOAT_EQ(p.Colour.g, 0.4f);
        }
        // The next value shows how far the burst moved the generator: equal values here mean
        // equally many were taken.
        const uint64_t next = shared->NextU64();
        // The plain case sets the reference for the turning one, so it must stay first in the
        // table.
        if (!c.OwnRandom && c.SpinSpeed == 0)
            afterPlain = next;
        else if (!c.OwnRandom)
            EXPECT_EQ(next, afterPlain) << "turning took values from the shared generator";
        else
            EXPECT_EQ(next, engine::Random(7).NextU64()) << "an own generator left the shared one untouched";

        const float angle = ps.Particles()[0].Angle, spin = ps.Particles()[0].Spin;
        // SpinSpeed is in degrees per second and Spin in radians, with either sign: 900 allows up
        // to about 15.7.
        EXPECT_LE(std::abs(spin), glm::radians(c.SpinSpeed) + 1e-5f);
        Step();
        EXPECT_NEAR(ps.Particles()[0].Angle, angle + spin * Time().deltaTime, 1e-4f);
    }
}

} // namespace
