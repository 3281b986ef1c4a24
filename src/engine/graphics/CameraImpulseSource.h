#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class SchemaBuilder;

// Shakes whatever virtual camera of its engine is live when it fires: an explosion's jolt.
class CameraImpulseSource : public Behaviour {
public:
    float Amplitude = 0.35f; // world units at the start of the burst
    float Duration = 0.4f;   // seconds until it has faded

    void GenerateImpulse();

    static void Describe(SchemaBuilder<CameraImpulseSource>& s);
};

} // namespace engine
