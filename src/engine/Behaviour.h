#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"

#include <string_view>

namespace engine {

class Collider;
class Engine;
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

    // Registered type name of the dynamic type ("BombTemplate"), for logs and the inspector.
    std::string_view TypeName() const;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _destroying = false;
    bool _created = false;
    bool _started = false;     // first-frame callback done
    bool _enabledCalled = false; // OnEnabled delivered and not yet matched by OnDisabled
};

} // namespace engine
