#pragma once

#include "engine/core/BehavioursOf.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Blueprint;
class Engine;
class SceneObject;
class Transform;

// Owns every scene object (flat list in creation order; the hierarchy lives in the
// transforms) and runs the behaviours' frame callbacks for the engine.
//
// Creation protocol for built hierarchies (blueprints, scene files): create objects with
// CreateBuildingObject, add behaviours and set fields (no callbacks run yet), then call
// FinishBuild(root): OnCreated on every behaviour of the hierarchy that is active in the
// hierarchy (depth first, behaviour order), then OnEnabled on the enabled ones.
// CreateObject makes an object that is built at once: behaviours added to it get their
// callbacks immediately.
class Scene {
public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const;
    bool HasEngine() const { return _engine != nullptr; }

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object whose behaviours wait for FinishBuild before any callback.
    SceneObject& CreateBuildingObject(std::string name, Transform* parent = nullptr);
    void FinishBuild(SceneObject& root);

    // Builds a fresh hierarchy from a blueprint, places its root (world position and
    // rotation when given, else the blueprint's local ones under `parent`) and finishes it.
    // Defined in engine/content, beside the blueprint builder.
    SceneObject& Instantiate(const Blueprint& blueprint, std::optional<Vec3> position = std::nullopt,
                             std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);

    // Top-level objects in creation order.
    std::vector<SceneObject*> Roots() const;
    // Where a top-level object stands in Roots(), without building the list.
    int RootIndex(const SceneObject& root) const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    size_t ObjectCount() const { return _objects.size(); }
    // First object (creation order) with this name; a name with '/' is a path from a root.
    // Only objects active in the hierarchy unless includeInactive.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;

    // First / all behaviours of type T in creation order; without includeInactive only
    // those on objects active in the hierarchy. The scene keeps a list per type asked for,
    // so these neither scan every behaviour nor allocate.
    template <class T> T* FindBehaviour(bool includeInactive = false) const;
    template <class T> BehavioursOf<T> FindBehaviours(bool includeInactive = false) const;

    // Deferred to the end of the frame: destroys every root not kept by DontDestroyOnLoad,
    // then asks the scene loader to build the named scene.
    void LoadScene(std::string name);
    // The same at once; only outside frame callbacks (inside a frame it is deferred).
    bool LoadSceneNow(std::string name);
    using SceneLoader = std::function<bool(Scene&, const std::string& name)>;
    void SetSceneLoader(SceneLoader loader) { _loader = std::move(loader); }
    const std::string& ActiveSceneName() const { return _activeName; }
    bool SceneLoadPending() const { return _pendingLoad.has_value(); }

    // Destroys every object now (disabled and destroyed callbacks run).
    void Clear();

    // Frame stages, called by the engine in frame order.
    void BeginFrame();
    void RunFirstFrame();
    void RunPhysicsStep();
    void RunFrame();
    void RunAfterUpdate();
    void RunApplicationPause(bool paused);
    // Deferred destroys, then the pending scene load.
    void EndFrame();
    bool InFrame() const { return _inFrame; }

    // Changes whenever an object is made or destroyed, changes parent, sibling order or
    // activity in the hierarchy: caches of the hierarchy's shape compare it.
    uint64_t HierarchyVersion() const { return _hierarchyVersion; }

    // Every live behaviour in creation order (entries may be null until the frame ends).
    const std::vector<Behaviour*>& AllBehaviours() const { return _behaviours; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;

    SceneObject& NewObject(std::string name, Transform* parent, bool built);
    void Register(Behaviour& behaviour);
    // Brings a behaviour's callbacks in line with its enabled flag and its object's state.
    void Refresh(Behaviour& behaviour);
    void OnParentChanged(SceneObject& object);
    void RefreshActivity(SceneObject& object);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Behaviour& behaviour);
    void FlushDestroys();
    // Destroys `roots` and everything under them; uses `roots` as its own list.
    void DestroyNow(std::vector<SceneObject*>& roots);
    void RemoveBehaviourNow(Behaviour& behaviour);
    void Compact();
    bool ApplySceneLoad(const std::string& name);
    // The list of the type, made (from every live behaviour) on its first look-up.
    const BehaviourTypeList& TypeList(const std::type_info& type, BehaviourTypeList::Caster cast) const;
    template <class T> const BehaviourTypeList& TypeList() const;
    // Calls one behaviour callback; an exception is logged, never escapes into the loop.
    template <class F> void Dispatch(Behaviour& behaviour, const char* callback, F&& call);

    Engine* _engine;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Behaviour*> _behaviours; // creation order; null where removed
    mutable std::vector<std::unique_ptr<BehaviourTypeList>> _typeLists; // grown by const look-ups
    std::vector<size_t> _slotRemap; // Compact's scratch: old slot -> new slot
    std::vector<Ref<SceneObject>> _objectDestroyQueue;
    std::vector<Ref<Behaviour>> _behaviourDestroyQueue;
    // Lists lent to building and destroying (see Lease in Scene.cpp), so that objects coming
    // and going every frame do not allocate them anew.
    struct Scratch {
        std::vector<SceneObject*> Built, Roots, Dying;
        std::vector<Behaviour*> DyingBehaviours;
        std::vector<Ref<SceneObject>> QueuedObjects;
        std::vector<Ref<Behaviour>> QueuedBehaviours;
        std::vector<std::unique_ptr<SceneObject>> Doomed;
    } _scratch;
    size_t _frameBehaviourCount = 0; // behaviours that existed when the frame began
    // Some behaviour may be enabled and not yet started: RunFirstFrame has work. Most frames
    // start nothing, and the pass over every behaviour is then saved.
    bool _startPending = false;
    uint64_t _hierarchyVersion = 0;
    bool _inFrame = false;
    bool _behavioursRemoved = false;
    bool _objectsRemoved = false;
    int _dispatchDepth = 0;
    SceneLoader _loader;
    std::optional<std::string> _pendingLoad;
    std::string _activeName;
};

} // namespace engine

#include "engine/core/Scene.inl"
