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
    void EmitOne();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0; // fractional particles owed by the emission rate
    Random _random;
};

} // namespace engine
