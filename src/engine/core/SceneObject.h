#pragma once

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
class Scene;

// A node of the scene: name, tag, layer (0-31), active flag, a transform and an ordered
// list of behaviours. Created through Scene (CreateObject / Instantiate); owned by the scene.
class SceneObject : public Object {
public:
    using BehaviourList = std::vector<std::unique_ptr<Behaviour>, BlockAllocator<std::unique_ptr<Behaviour>>>;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    bool IsBuilt() const { return _built; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Enables/disables the behaviours of this object and its descendants as their
    // hierarchy activity changes (enabled / disabled callbacks).
    void SetActive(bool active);

    // Adds a behaviour at run time; its created and enabled callbacks run at once when
    // the object is active in the hierarchy (and the object's own creation has finished).
    template <class T, class... Args>
    T& AddBehaviour(Args&&... args)
    {
        return static_cast<T&>(AddBehaviour(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Behaviour& AddBehaviour(std::unique_ptr<Behaviour> behaviour);
    const BehaviourList& Behaviours() const { return _behaviours; }

    // First behaviour of type T (dynamic type test) on this object, or nullptr.
    template <class T> T* GetBehaviour() const;
    template <class T> std::vector<T*> GetBehaviours() const;
    // This object first, then descendants depth-first in child order.
    template <class T> T* GetBehaviourInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const;
    // The same walk without building a list: `call(T&)` on each, in that order. The
    // hierarchy must not change during the walk.
    template <class T, class F> void ForEachBehaviourInChildren(F&& call, bool includeInactive = false) const;
    // This object first, then its ancestors, nearest first (active or not).
    template <class T> T* GetBehaviourInParent() const;


    // Deferred: the object, its behaviours and its descendants die at the end of the
    // frame (destroyed callbacks run then). Handles read them as gone from that moment.
    void Destroy();
    bool IsDestroying() const { return _destroying; }
    // Keep this object (a root) alive when another scene is loaded.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return _persistent; }

private:
    friend class Scene;
    friend class Behaviour;
    friend class Transform;

    Scene* _scene;
    Transform _transform;
    BehaviourList _behaviours;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    bool _persistent = false;
    bool _built = false; // creation finished: run-time additions get their callbacks at once
    bool _activeInHierarchy = true;
    bool _removed = false; // destroyed callbacks delivered; about to be freed
};

} // namespace engine

#include "engine/core/SceneObject.inl"
