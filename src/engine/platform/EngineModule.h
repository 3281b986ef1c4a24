#pragma once

namespace engine {

// A subsystem with hooks into the frame loop (input, physics world, tweens, animators,
// visibility, presentation). Modules run in the order they were added to the engine.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}                  // first: poll input
    virtual void PhysicsStep(float fixedDelta) {} // every fixed step, after OnPhysicsStep callbacks
    virtual void Update(float deltaTime) {}       // after frame routines: tweens, animators
    virtual void AfterUpdate() {}                 // after OnAfterUpdate callbacks: visibility
    virtual void Render() {}
    virtual void EndFrame() {}                    // after deferred destroys and scene load
    virtual void ApplicationPause(bool paused) {} // after the behaviours' OnApplicationPause
};

} // namespace engine
