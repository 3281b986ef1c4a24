#pragma once

#include <cstdint>

namespace engine {

// The frame clock, refreshed by the engine at the start of every frame. Fields are
// lower-case on purpose: game code reads them as Time::time, Time::deltaTime.
// While the physics steps run, `time` and `deltaTime` read the fixed clock
// (fixedTime, fixedDeltaTime), as step code expects.
class Time {
public:
    float time = 0;              // scaled game time since start
    float deltaTime = 0;         // scaled, clamped to maximumDeltaTime before scaling
    float unscaledTime = 0;      // real time since start
    float unscaledDeltaTime = 0; // real time of the last frame, not clamped
    float fixedTime = 0;         // game time of the last physics step
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // After this frame's physics steps: the accumulated time left over, as a share of a
    // fixed step (0..1). Drawings show moved bodies this far from the last step's start
    // toward its end (Transform::DrawMatrix); the simulation never reads it.
    float physicsBlend = 0;
    float maximumDeltaTime = 0.333f;
    uint64_t frameCount = 0;     // frames begun; 1 during the first frame
};

} // namespace engine
