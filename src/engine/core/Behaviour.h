#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {

class Collider;
class Engine;
class Routine;
class RoutineHandle;
class RoutineScheduler;
class SceneObject;
class Transform;
struct Collision;
struct PointerEventData;

// Base of every scene behaviour, view component, collider, body, renderer and animator.
// Callbacks are virtual and empty by default. Frame order:
// input -> physics steps (OnPhysicsStep, simulation, OnCollisionBegin / OnTriggerEnter)
// -> OnFirstFrame -> OnFrame (creation order) -> frame routines -> tweens -> animators
// -> OnAfterUpdate -> visibility (OnBecameVisible / OnBecameInvisible) -> render
// -> deferred destroys (OnDestroyed) and scene load.
class Behaviour : public Object {
public:
    Behaviour();
    ~Behaviour() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Deferred removal of this behaviour from its object (end of frame).
    void Destroy();
    bool IsDestroying() const { return _destroying; }

    template <class T> T* GetBehaviour() const;

    // Frame routines (C++20 coroutines, see engine/core/Routine.h). A routine runs at once up
    // to its first wait, then in the frame-routines stage; it stops when this behaviour
    // is disabled or destroyed, or its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle, called by the engine.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnAfterUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroyed() {}
    virtual void OnCollisionBegin(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPointerDown(const PointerEventData& event) {}
    virtual void OnPointerUp(const PointerEventData& event) {}
    virtual void OnPointerClick(const PointerEventData& event) {}
    virtual void OnCameraBeforeCull() {}
    virtual void OnCameraBeforeRender() {}
    virtual void OnCameraAfterRender() {}
    // The application was paused (true: it lost focus, was minimised or its page was hidden)
    // or resumed (false); see Engine::SetApplicationPaused. Active and enabled behaviours only.
    virtual void OnApplicationPause(bool paused) {}

    // Registered type name of the dynamic type ("BombTemplate"), for logs and the inspector.
    std::string_view TypeName() const;
    // Where TypeName finds registered names: the content layer's type registry sets it.
    // Without one, or for an unregistered type, the class name without its namespace.
    using TypeNamer = std::string_view (*)(const Behaviour&);
    static void SetTypeNamer(TypeNamer namer);

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _destroying = false;
    bool _created = false;
    bool _started = false;     // first-frame callback done
    bool _enabledCalled = false; // OnEnabled delivered and not yet matched by OnDisabled
    bool _removed = false;       // destroyed callbacks delivered; about to be freed
    int _routineCount = 0;
    size_t _sceneIndex = 0;      // slot in the scene's creation-order list
};

} // namespace engine

// Behaviour code nearly always needs its object; the templates above live there too.
#include "engine/core/SceneObject.h"
