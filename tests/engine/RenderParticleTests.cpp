/*
 * Steps particle systems through simulated time and checks how many particles live, how they fall,
 * and when a system counts as playing or emitting.
 */
#include "support/EngineFixture.h"

#include "engine/graphics/ParticleSystem.h"

namespace {

class RenderParticleTest : public testsupport::EngineTest {};

TEST_F(RenderParticleTest, ABurstPlaysUntilItsLastParticleDies)
{
    auto& ps = CreateWith<engine::ParticleSystem>("Burst");
    ps.Looping = false;
    ps.EmissionRate = 0;
    ps.Duration = 0.1f;
    ps.StartLifetime = 0.5f;
    ps.GravityModifier = 1;
    // A system plays from creation, so it is stopped before the burst is set up.
    ps.Stop(true);
    ASSERT_FALSE(ps.IsPlaying());

    ps.BurstCount = 12;
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 12);
    float startVy = ps.Particles()[0].Velocity.y;
    StepSeconds(0.3);
    // At 0.3 s the duration of 0.1 is over, so emission has ended, but the particles live for 0.5
    // and keep the system playing. At 0.6 s they are gone.
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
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
    // Long enough that none die during the test: 30 per second for one second gives 30, give or
    // take one for step rounding.
    ps.StartLifetime = 10;
    ps.Play();
    StepSeconds(1.0);
    EXPECT_NEAR(ps.ParticleCount(), 30, 1);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    int count = ps.ParticleCount();
    Step(10);
    EXPECT_EQ(ps.ParticleCount(), count); // stopped: no new ones, old ones live on

    ps.MaxParticles = 5;
    ps.Clear();
    ps.Emit(50);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

} // namespace
