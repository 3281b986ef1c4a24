#pragma once

// Game time of the current frame, shared by every system of a world. Only
// EngineTimeSystem writes it, first thing in every frame.
struct TimeService {
    float Time = 0;      // scaled game time in seconds
    float DeltaTime = 0; // scaled frame time in seconds
    float PhysicsBlend = 0; // for drawing only: engine::Time::physicsBlend
};
