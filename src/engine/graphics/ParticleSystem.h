#pragma once

#include "engine/math/Color.h"
#include "engine/platform/Random.h"
#include "engine/math/Math.h"
#include "engine/graphics/Renderer.h"

#include <vector>

namespace engine {

template <class T>
class SchemaBuilder;

// Cone: around the forward axis; Sphere: every way; Ring: outwards in the object's own
// x-y plane (a shock ring facing the camera).
enum class EmitterShape { Cone, Sphere, Ring };

// A simple emitter of camera-facing particles. Simulated in the every-frame stage,
// headless too, so that gameplay can ask IsPlaying(). Particles live in world space.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec3 Position{0};
        Vec3 Velocity{0};
        float Age = 0;
        float Lifetime = 1;
        float Size = 0.2f;
        Color Colour = Color::White();
        float Angle = 0; // radians in the view plane, turning at Spin per second
        float Spin = 0;
    };

    float Duration = 1.0f; // seconds of emission per cycle
    bool Looping = true;
    bool PlayOnAwake = true;
    float EmissionRate = 10.0f; // particles per second while emitting
    int BurstCount = 0;         // emitted at once at the start of each cycle
    float StartLifetime = 1.0f;
    float StartSpeed = 5.0f;
    float StartSize = 0.2f;
    Color StartColour = Color::White();
    bool FadeOut = true;          // alpha falls to zero over each particle's life
    float EndSizeScale = 1.0f;    // size at the end of a particle's life, as a multiple of its start
    Color EndColour = Color::White(); // colour at the end of life, when UseEndColour is set
    bool UseEndColour = false;
    float GravityModifier = 0.0f; // multiple of the world's 9.81 downwards
    float Drag = 0.0f;            // share of its speed a particle loses per second
    float Stretch = 1.0f;         // length over width: above 1 a particle is a sliver along its angle
    float SpinSpeed = 0.0f;       // most degrees per second a particle turns, either way
    // Draws from a generator of its own instead of the game's shared one, so that a look
    // added later never shifts the sequence the game's rules draw from.
    bool OwnRandom = false;
    EmitterShape Shape = EmitterShape::Cone;
    float ConeAngle = 25.0f;  // degrees around the object's forward
    float ShapeRadius = 0.0f; // emission radius (cone base or sphere)
    int MaxParticles = 1000;

    // Starts (or restarts after Stop) emitting from the beginning of a cycle.
    void Play();
    // Stops emitting; live particles fade out unless clear is set.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // From Play() until Stop(), or until a non-looping cycle has ended and its last
    // particle died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Emits count particles at once (playing or not).
    void Emit(int count);
    // Emits count particles at `position`, their cone around `direction`, in `colour`: one
    // system serves as a pool for bursts anywhere (dust, splinters).
    void EmitAt(const Vec3& position, const Vec3& direction, int count, const Color& colour);
    // Makes room for MaxParticles at once, so that emitting never allocates afterwards.
    void Reserve();
    // Advances the simulation (the engine calls it every frame with the frame time).
    void Simulate(float dt);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Colour of a particle now (fade applied).
    Color ParticleColour(const Particle& p) const;
    float ParticleSize(const Particle& p) const;

    Bounds WorldBounds() const override;

    static void Describe(SchemaBuilder<ParticleSystem>& s);

    void OnCreated() override;
    void OnFrame() override;

private:
    float RandomValue();
    bool Grow(int count);
    void EmitOne(const Vec3& origin, const Quat& rotation, const Color& colour);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0; // fractional particles owed by the emission rate
    Random _random;
};

} // namespace engine
