#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

template <class T>
class SchemaBuilder;

class Camera;
class Transform;

// Smooth shake added to a virtual camera's pose; gains scale it at run time (an
// explosion sets AmplitudeGain 1 for half a second, then back to 0).
struct NoiseSettings {
    float AmplitudeGain = 0.0f;
    float FrequencyGain = 1.0f;
    Vec3 PositionAmplitude{0.3f, 0.3f, 0.0f}; // world units at gain 1
    Vec3 RotationAmplitude{0.8f, 0.8f, 1.2f}; // degrees about x, y, z at gain 1
    float Frequency = 1.5f;                   // cycles per second at gain 1

    static void Describe(SchemaBuilder<NoiseSettings>& s);
};

// A camera placement that drives the main camera while it is live. The live one is the
// enabled virtual camera with the highest Priority (the most recently enabled on ties).
class VirtualCamera : public Behaviour {
public:
    int Priority = 10;
    // Aim at this transform (else keep this object's rotation).
    Ref<Transform> LookAt;
    // Stand at this transform's position plus FollowOffset (else at this object's position).
    Ref<Transform> Follow;
    Vec3 FollowOffset{0, 0, -10};
    // Vertical field of view given to the camera while live; 0 leaves the camera's own.
    float FieldOfView = 0.0f;
    NoiseSettings Noise;

    NoiseSettings& GetNoise() { return Noise; }
    // A short burst of shake on top of the noise, fading to nothing over `duration` seconds;
    // a stronger burst replaces a weaker one still running.
    void AddImpulse(float amplitude, float duration);
    bool IsLive() const;

    Vec3 DesiredPosition() const;
    Quat DesiredRotation() const;
    // Noise offsets at the current noise phase: position (world) and Euler degrees.
    Vec3 NoisePositionOffset() const;
    Vec3 NoiseRotationOffset() const;

    static VirtualCamera* Live(Engine& engine);
    // Moves the main camera to the live virtual camera's pose plus noise and advances
    // the noise of every virtual camera by dt. Called once a frame after the updates.
    static void DriveMainCamera(Engine& engine, float dt);

    void OnEnabled() override;

    static void Describe(SchemaBuilder<VirtualCamera>& s);

private:
    bool OutranksLive(const VirtualCamera* live) const;

    Vec3 ImpulseOffset() const;

    uint64_t _enabledOrder = 0;
    float _noisePhase = 0;
    float _impulseAmplitude = 0;
    float _impulseDuration = 0;
    float _impulseLeft = 0;
};

} // namespace engine
