/*
 * Chooses one virtual camera as live and copies its pose, with shake added, to the main camera.
 * DriveMainCamera does this each time it is called: it advances every virtual camera's noise and
 * impulse clocks, picks the winner in the same loop, then writes position, rotation and possibly
 * field of view. Live repeats the choice without advancing anything, so queries between frames
 * have no side effects. Both rank candidates through OutranksLive, which keeps their answers
 * consistent.
 */
#include "engine/graphics/VirtualCamera.h"

#include "engine/graphics/Camera.h"
#include "engine/core/Engine.h"
#include "engine/math/PerlinNoise.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
// Shared by all virtual cameras; it is raised before use, so the first one enabled gets 1 and 0
// means not yet enabled.
uint64_t enableCounter = 0;
}

bool VirtualCamera::OutranksLive(const VirtualCamera* live) const
{
    // With equal priorities the later enable wins: at priority 10, order 5 beats order 3. Enabling
    // a camera again gives it a new order and so moves it ahead of its equals.
    return !live || Priority > live->Priority || (Priority == live->Priority && _enabledOrder > live->_enabledOrder);
}

void VirtualCamera::OnEnabled()
{
    _enabledOrder = ++enableCounter;
}

bool VirtualCamera::IsLive() const
{
    return Live(GetEngine()) == this;
}

Vec3 VirtualCamera::DesiredPosition() const
{
    if (Transform* follow = Follow.Get())
        return follow->Position() + FollowOffset;
    return GetTransform().Position();
}

Quat VirtualCamera::DesiredRotation() const
{
    if (Transform* target = LookAt.Get()) {
        // Aiming starts from the followed position, not from this object's own. When the target
        // practically coincides with it there is no direction to normalize, so the object's
        // rotation is used.
        Vec3 direction = target->Position() - DesiredPosition();
        if (glm::length(direction) > 1e-5f)
            return LookRotation(glm::normalize(direction));
    }
    return GetTransform().Rotation();
}

namespace {
// One noise channel per axis, starting at `channel`, so position and rotation shake apart.
Vec3 NoiseOffset(float gain, Vec3 amplitude, float phase, int channel)
{
    if (gain == 0.0f)
        return Vec3(0);
    return gain * Vec3(amplitude.x * PerlinNoise::Sample(phase, channel),
                       amplitude.y * PerlinNoise::Sample(phase, channel + 1),
                       amplitude.z * PerlinNoise::Sample(phase, channel + 2));
}
} // namespace

Vec3 VirtualCamera::NoisePositionOffset() const
{
    return NoiseOffset(Noise.AmplitudeGain, Noise.PositionAmplitude, _noisePhase, 1);
}

Vec3 VirtualCamera::NoiseRotationOffset() const
{
    // Channels 4 to 6 follow the position's 1 to 3, and the impulse uses 7 and 8, so no two shakes
    // share a channel.
    return NoiseOffset(Noise.AmplitudeGain, Noise.RotationAmplitude, _noisePhase, 4);
}

void VirtualCamera::AddImpulse(float amplitude, float duration)
{
    // Written as negated comparisons so that NaN is rejected too.
    if (!(duration > 0) || !(amplitude > 0))
        return;
    // Compares with the strength left now, not the starting one: amplitude 1 halfway through its
    // duration counts as 0.5, so 0.4 is ignored and 0.6 takes over.
    if (_impulseLeft > 0 && _impulseAmplitude * _impulseLeft / _impulseDuration > amplitude)
        return;
    _impulseAmplitude = amplitude;
    _impulseDuration = _impulseLeft = duration;
}

Vec3 VirtualCamera::ImpulseOffset() const
{
    if (_impulseLeft <= 0)
        return Vec3(0);
    // Fast, fading and in the picture's plane.
    const float gain = _impulseAmplitude * _impulseLeft / _impulseDuration;
    const float phase = (_impulseDuration - _impulseLeft) * 14.0f;
    return gain * Vec3(PerlinNoise::Sample(phase, 7), PerlinNoise::Sample(phase, 8), 0);
}

VirtualCamera* VirtualCamera::Live(Engine& engine)
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : engine.GetScene().FindBehaviours<VirtualCamera>()) {
        if (v->IsActiveAndEnabled() && v->OutranksLive(best))
            best = v;
    }
    return best;
}

void VirtualCamera::DriveMainCamera(Engine& engine, float dt)
{
    VirtualCamera* live = nullptr;
    for (VirtualCamera* v : engine.GetScene().FindBehaviours<VirtualCamera>()) {
        // The phase advances at the gained frequency, so changing the gain never jumps.
        v->_noisePhase += dt * v->Noise.Frequency * v->Noise.FrequencyGain;
        v->_impulseLeft = std::max(0.0f, v->_impulseLeft - dt);
        if (v->IsActiveAndEnabled() && v->OutranksLive(live))
            live = v;
    }
    Camera* camera = Camera::Main(engine);
    if (!live || !camera)
        return;
    // The noise is multiplied on the right, so it turns the camera about its own axes after
    // aiming.
    Quat rotation = live->DesiredRotation() * FromEuler(live->NoiseRotationOffset());
    camera->GetTransform().SetPositionAndRotation(
        live->DesiredPosition() + live->NoisePositionOffset() + live->ImpulseOffset(), rotation);
    if (live->FieldOfView > 0)
        camera->FieldOfView = live->FieldOfView;
}

} // namespace engine
