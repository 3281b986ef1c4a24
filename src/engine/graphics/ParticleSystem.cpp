/*
 * Keeps a list of world-space particles and advances it by the frame time. OnFrame feeds Simulate,
 * which ages and moves the live particles, drops the expired ones and then emits what the rate and
 * the cycle call for. Emit and EmitAt both ask Grow for room before each particle and leave its
 * starting state to EmitOne. Colour, size and bounds are worked out on request from a particle's
 * age.
 */
#include "engine/graphics/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Limits.h"
#include "engine/platform/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

void ParticleSystem::OnCreated()
{
    if (PlayOnAwake)
        Play();
}

void ParticleSystem::OnFrame()
{
    Simulate(GetEngine().GetTime().deltaTime);
}

void ParticleSystem::Play()
{
    // A one-shot whose cycle has ended still counts as playing while its particles live, so both
    // flags are tested: Play() can then start a new cycle.
    if (_playing && _emitting)
        return;
    _playing = true;
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(BurstCount);
}

void ParticleSystem::Stop(bool clear)
{
    // Live particles keep moving and ageing, because Simulate() moves them whatever the flags say.
    _playing = false;
    _emitting = false;
    if (clear)
        _particles.clear();
}

float ParticleSystem::RandomValue()
{
    // The game's shared generator when there is one, so seeded runs repeat exactly.
    if (Random* shared = OwnRandom ? nullptr : GetEngine().TryService<Random>())
        return shared->Value();
    return _random.Value();
}

// Room for count more particles (capped at the system's most); false when it is full.
bool ParticleSystem::Grow(int count)
{
    const int most = std::min(MaxParticles, Limits::ParticlesPerSystem);
    // A burst grows the list once, not once per doubling; a steady stream still doubles.
    const size_t wanted = std::min(_particles.size() + size_t(std::max(count, 0)), size_t(std::max(most, 0)));
    // With 100 particles in a capacity of 100 and a limit of 1000, one more reserves 200, while a
    // burst of 500 reserves exactly 600.
    if (wanted > _particles.capacity())
        _particles.reserve(std::max(wanted, std::min(_particles.capacity() * 2, size_t(std::max(most, 0)))));
    // True means room for at least one, not for count, so callers ask again before each particle.
    return static_cast<int>(_particles.size()) < most;
}

void ParticleSystem::Reserve()
{
    // Clamped before the cast, since a negative limit would become a huge size_t.
    _particles.reserve(size_t(std::clamp(MaxParticles, 0, Limits::ParticlesPerSystem)));
}

void ParticleSystem::Emit(int count)
{
    const Transform& t = GetTransform();
    // From the emitter as drawn: sparks on a falling body leave it where it is seen.
    const Vec3 origin = t.DrawPosition(GetEngine().GetTime().physicsBlend);
    const Quat rotation = t.Rotation();
    for (int i = 0; i < count && Grow(count - i); ++i)
        EmitOne(origin, rotation, StartColour);
}

void ParticleSystem::EmitAt(const Vec3& position, const Vec3& direction, int count, const Color& colour)
{
    // Up cannot orient a direction nearly parallel to it, so within about 26 degrees of vertical
    // Forward takes its place.
    const Quat rotation = LookRotation(direction, std::abs(direction.y) < 0.9f * glm::length(direction) ? Up : Forward);
    for (int i = 0; i < count && Grow(count - i); ++i)
        EmitOne(position, rotation, colour);
}

void ParticleSystem::EmitOne(const Vec3& origin, const Quat& rotation, const Color& colour)
{
    Vec3 direction;
    Vec3 offset{0};
    if (Shape == EmitterShape::Sphere) {
        // Uniform on the unit sphere.
        float z = RandomValue() * 2 - 1, a = RandomValue() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = Vec3(r * std::cos(a), r * std::sin(a), z);
        offset = direction * ShapeRadius;
    } else if (Shape == EmitterShape::Ring) {
        float a = RandomValue() * glm::two_pi<float>();
        direction = rotation * Vec3(std::cos(a), std::sin(a), 0);
        offset = direction * ShapeRadius;
    } else {
        float spread = glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f)) * RandomValue();
        float a = RandomValue() * glm::two_pi<float>();
        Vec3 local(std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread));
        direction = rotation * local;
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area. Sharing the angle a with the direction
        // makes particles lean outwards from where they start.
        float radius = ShapeRadius * std::sqrt(RandomValue());
        offset = rotation * Vec3(radius * std::cos(a), radius * std::sin(a), 0);
    }
    if (glm::length(direction) > 0)
        direction = glm::normalize(direction);
    Particle p;
    p.Position = origin + offset;
    p.Velocity = direction * StartSpeed;
    // The floor keeps Age / Lifetime from dividing by zero.
    p.Lifetime = std::max(StartLifetime, 1e-3f);
    p.Size = StartSize;
    p.Colour = colour;
    // The turn is drawn from the system's own generator, so that giving a system turning
    // particles leaves the game's shared sequence as it was.
    if (SpinSpeed > 0 || Stretch != 1.0f) {
        p.Angle = _random.Value() * glm::two_pi<float>();
        p.Spin = glm::radians(SpinSpeed) * (_random.Value() * 2 - 1);
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0)
        return;
    const Vec3 gravity(0, -9.81f * GravityModifier, 0);
    // Clamped so that a long step stops a particle instead of reversing it: Drag 5 over 0.25 s
    // would give -0.25.
    const float keep = std::max(0.0f, 1.0f - Drag * dt);
    for (Particle& p : _particles) {
        p.Age += dt;
        p.Velocity = (p.Velocity + gravity * dt) * keep;
        p.Position += p.Velocity * dt;
        p.Angle += p.Spin * dt;
    }
    // Expired particles go first, so their places are free for this step's emission.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (_emitting) {
        float remaining = dt;
        // Splits the step at cycle ends: with Duration 1, 0.9 s already elapsed and dt 0.3, it
        // emits for 0.1 s, bursts, then emits for 0.2 s. Without the floor on Duration, a looping
        // system set to 0 would never leave this loop.
        while (remaining > 0) {
            float step = std::min(remaining, std::max(Duration, 1e-3f) - _cycleTime);
            _emitDebt += EmissionRate * step;
            // A rate no system can hold still costs at most one full system per step.
            int count = static_cast<int>(std::min(_emitDebt, float(Limits::ParticlesPerSystem)));
            // The fraction carries over: 10 per second at 0.016 s adds 0.16 a frame, so the
            // seventh frame emits one and keeps 0.12. Particles that find no room are not owed
            // later.
            _emitDebt -= static_cast<float>(count);
            Emit(count);
            _cycleTime += step;
            remaining -= step;
            if (_cycleTime >= std::max(Duration, 1e-3f)) {
                if (!Looping) {
                    _emitting = false;
                    break;
                }
                _cycleTime = 0;
                Emit(BurstCount);
            }
        }
    }
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
}

Color ParticleSystem::ParticleColour(const Particle& p) const
{
    Color c = p.Colour;
    const float life = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    if (UseEndColour)
        c = {c.r + (EndColour.r - c.r) * life, c.g + (EndColour.g - c.g) * life, c.b + (EndColour.b - c.b) * life,
             c.a + (EndColour.a - c.a) * life};
    // Multiplies the alpha already blended above: from 1 towards an end alpha of 0.5, half-way
    // gives 0.75 * 0.5 = 0.375.
    if (FadeOut)
        c.a *= std::clamp(1.0f - p.Age / p.Lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleSystem::ParticleSize(const Particle& p) const
{
    const float life = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    return p.Size * (1.0f + (EndSizeScale - 1.0f) * life);
}

Bounds ParticleSystem::WorldBounds() const
{
    if (_particles.empty())
        return {GetTransform().Position(), Vec3(std::max(StartSize, 0.0f) * 0.5f)};
    Vec3 lo = _particles[0].Position, hi = lo;
    float size = 0;
    for (const Particle& p : _particles) {
        lo = glm::min(lo, p.Position);
        hi = glm::max(hi, p.Position);
        // Takes the largest size reached over the whole life, so a particle that shrinks still
        // counts at its starting size.
        size = std::max(size, p.Size * std::max(EndSizeScale, 1.0f) * std::max(Stretch, 1.0f));
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    b.Expand(size);
    return b;
}

} // namespace engine
