/*
 * Keeps a scene's objects and behaviours and decides when each behaviour callback runs. Refresh
 * compares the flags of a behaviour and its object and sends OnCreated, OnEnabled or OnDisabled;
 * the frame passes walk _behaviours in creation order. Removal has two stages: DestroyNow and
 * RemoveBehaviourNow run the callbacks and empty the slots, then Compact closes the gaps and frees
 * removed objects. Destroys asked for through QueueDestroy wait for FlushDestroys, which EndFrame
 * calls before a pending scene load. Callbacks go through Dispatch, whose depth counter makes
 * LoadSceneNow wait and Clear refuse.
 */
#include "engine/core/Scene.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out)
{
    out.push_back(&o);
    for (Transform* child : o.GetTransform().Children())
        CollectSubtree(child->GetSceneObject(), out);
}

// Destroy callbacks may queue further destroys; a chain longer than this is a bug.
constexpr int MaxDestroyRounds = 64;

// Lends a kept list to one call and takes the larger one back after it, so lists used every
// frame (objects spawned and destroyed) keep their room; a nested call (a callback that
// builds or destroys more) finds the list lent out and starts a fresh one.
template <class T>
class Lease {
public:
    explicit Lease(std::vector<T>& home) : _home(home) { _list.swap(home); }
    // Emptied first, so the home list never gets old entries back. If a nested call left a list
    // with room for 128 there and this one holds 64, the 128 stays and the 64 is freed.
    ~Lease()
    {
        _list.clear();
        if (_list.capacity() > _home.capacity())
            _list.swap(_home);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    std::vector<T>& _home;
    std::vector<T> _list;
};

} // namespace

// Ends every exception from the callback here, so one failing behaviour can't keep the others from
// theirs. The depth stays above zero while a callback is on the stack, nested ones included.
template <class F>
void Scene::Dispatch(Behaviour& behaviour, const char* callback, F&& call)
{
    ++_dispatchDepth;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Errorf("{}.{} on '{}' threw: {}", behaviour.TypeName(), callback, behaviour.GetSceneObject().Name(), e.what());
    } catch (...) {
        Log::Errorf("{}.{} on '{}' threw an unknown exception", behaviour.TypeName(), callback, behaviour.GetSceneObject().Name());
    }
    --_dispatchDepth;
}

Scene::Scene(Engine* engine) : _engine(engine) {}

Scene::~Scene()
{
    // A nonzero depth would make Clear refuse and skip the callbacks.
    _dispatchDepth = 0;
    Clear();
}

Engine& Scene::GetEngine() const
{
    if (!_engine)
        throw std::logic_error("this scene runs without an engine");
    return *_engine;
}

SceneObject& Scene::NewObject(std::string name, Transform* parent, bool built)
{
    if (parent && (&parent->GetSceneObject().GetScene() != this || parent->GetSceneObject()._removed)) {
        Log::Errorf("'{}' created without a parent: '{}' is not a live object of this scene", name, parent->GetSceneObject().Name());
        parent = nullptr;
    }
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    ++_hierarchyVersion;
    SceneObject& o = *_objects.back();
    if (parent) {
        o._transform._parent = parent;
        parent->_children.push_back(&o._transform);
        o._activeInHierarchy = parent->GetSceneObject()._activeInHierarchy;
        // A child made while its parent is being built joins that build.
        built = built && parent->GetSceneObject()._built;
    }
    o._built = built;
    return o;
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

SceneObject& Scene::CreateBuildingObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, false); }

// Ends a build begun with CreateBuildingObject, during which Refresh holds back OnCreated and
// OnEnabled because _built is false. The subtree is listed once, up front; behaviours of inactive
// objects are passed over here and get OnCreated from Refresh when they become active.
void Scene::FinishBuild(SceneObject& root)
{
    Lease<SceneObject*> lease(_scratch.Built);
    std::vector<SceneObject*>& objects = *lease;
    CollectSubtree(root, objects);
    for (SceneObject* o : objects)
        o->_built = true;
    // Every behaviour hears OnCreated before any hears OnEnabled, so enabled code may
    // rely on its neighbours being set up.
    for (SceneObject* o : objects) {
        // By index, with the size read each time: OnCreated may add a behaviour to this same
        // object and move the list.
        for (size_t i = 0; i < o->_behaviours.size(); ++i) {
            Behaviour& b = *o->_behaviours[i];
            if (!o->_activeInHierarchy || o->_removed || b._created || b._removed)
                continue;
            b._created = true;
            Dispatch(b, "OnCreated", [&] { b.OnCreated(); });
        }
    }
    for (SceneObject* o : objects)
        for (size_t i = 0; i < o->_behaviours.size(); ++i)
            Refresh(*o->_behaviours[i]);
}

void Scene::Register(Behaviour& behaviour)
{
    behaviour._sceneIndex = _behaviours.size();
    _behaviours.push_back(&behaviour);
    for (auto& list : _typeLists)
        if (void* cast = list->Cast(behaviour))
            list->Entries.push_back({behaviour._sceneIndex, cast});
}

// The first query for a type scans all behaviours; after that Register and Compact keep the list
// current. Lists sit behind unique_ptr, so a returned reference outlives growth of _typeLists.
const BehaviourTypeList& Scene::TypeList(const std::type_info& type, BehaviourTypeList::Caster cast) const
{
    // By address: comparing type_info objects may compare their names.
    for (const auto& list : _typeLists)
        if (list->Type == &type)
            return *list;
    auto list = std::make_unique<BehaviourTypeList>();
    list->Type = &type;
    list->Cast = cast;
    for (size_t i = 0; i < _behaviours.size(); ++i)
        if (_behaviours[i])
            if (void* p = cast(*_behaviours[i]))
                list->Entries.push_back({i, p});
    _typeLists.push_back(std::move(list));
    return *_typeLists.back();
}

// _enabledCalled remembers the last state the behaviour was told, so a second call with the same
// flags sends nothing. A behaviour on an inactive object gets OnCreated, and OnEnabled if it is
// enabled, once the object becomes active.
void Scene::Refresh(Behaviour& b)
{
    if (b._removed)
        return;
    SceneObject& o = *b._owner;
    if (!b._created && o._built && o._activeInHierarchy && !o._removed) {
        b._created = true;
        Dispatch(b, "OnCreated", [&] { b.OnCreated(); });
    }
    // Read again: OnCreated may have changed any of it.
    bool live = !b._removed && b._enabled && b._created && o._built && o._activeInHierarchy && !o._removed;
    if (live && !b._enabledCalled) {
        b._enabledCalled = true;
        // A behaviour enabled again after its first frame leaves the flag alone: OnFirstFrame
        // comes once.
        _startPending = _startPending || !b._started;
        Dispatch(b, "OnEnabled", [&] { b.OnEnabled(); });
    } else if (!live && b._enabledCalled) {
        b._enabledCalled = false;
        b.StopAllRoutines();
        Dispatch(b, "OnDisabled", [&] { b.OnDisabled(); });
    }
}

void Scene::OnParentChanged(SceneObject& object)
{
    // Counted here too, since a move may change no object's activity and RefreshActivity would
    // then leave the version as it was.
    ++_hierarchyVersion;
    RefreshActivity(object);
}

void Scene::RefreshActivity(SceneObject& object)
{
    // Update the whole subtree first so callbacks see consistent activity.
    std::vector<SceneObject*> changed;
    auto update = [&](auto& self, SceneObject& o) -> void {
        Transform* parent = o._transform.Parent();
        bool now = o._activeSelf && (!parent || parent->GetSceneObject()._activeInHierarchy);
        // Descendants take only this object's result from above, so an unchanged one ends the
        // descent: switching off A leaves a child B that is already off by itself, and all below
        // B, untouched.
        if (now == o._activeInHierarchy)
            return;
        o._activeInHierarchy = now;
        changed.push_back(&o);
        for (Transform* child : o._transform.Children())
            self(self, child->GetSceneObject());
    };
    update(update, object);
    if (!changed.empty())
        ++_hierarchyVersion;
    for (SceneObject* o : changed) {
        if (!o->_built || o->_removed)
            continue;
        for (size_t i = 0; i < o->_behaviours.size(); ++i)
            Refresh(*o->_behaviours[i]);
    }
}

std::vector<SceneObject*> Scene::Roots() const
{
    std::vector<SceneObject*> roots;
    for (auto& o : _objects)
        if (!o->_removed && !o->_transform.Parent())
            roots.push_back(o.get());
    return roots;
}

// Counts the live roots made before this one: with A, a removed B and C, C gets 1. An object not
// found gives the number of live roots.
int Scene::RootIndex(const SceneObject& root) const
{
    int index = 0;
    for (auto& o : _objects) {
        if (o.get() == &root)
            return index;
        if (!o->_removed && !o->_transform.Parent())
            ++index;
    }
    return index;
}

// "Level/Door" looks for Door through Transform::Find under each root named Level, going on to the
// next such root if one has no match. A name without a slash is compared with objects at any
// depth, and the earliest created wins.
SceneObject* Scene::Find(std::string_view name, bool includeInactive) const
{
    auto visible = [&](const SceneObject& o) { return !o._removed && (includeInactive || o._activeInHierarchy); };
    if (size_t slash = name.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = name.substr(0, slash);
        for (auto& o : _objects) {
            if (o->_removed || o->_transform.Parent() || o->Name() != rootName)
                continue;
            if (Transform* t = o->_transform.Find(name.substr(slash + 1)); t && visible(t->GetSceneObject()))
                return &t->GetSceneObject();
        }
        return nullptr;
    }
    for (auto& o : _objects)
        if (o->Name() == name && visible(*o))
            return o.get();
    return nullptr;
}

// Queued as handles, so an object that has died by the time of the flush, or was queued twice, is
// passed over.
void Scene::QueueDestroy(SceneObject& object) { _objectDestroyQueue.emplace_back(&object); }
void Scene::QueueDestroy(Behaviour& behaviour) { _behaviourDestroyQueue.emplace_back(&behaviour); }

void Scene::FlushDestroys()
{
    for (int round = 0; round < MaxDestroyRounds; ++round) {
        if (_objectDestroyQueue.empty() && _behaviourDestroyQueue.empty())
            break;
        // This round's queues; callbacks queue into the emptied ones for the next round.
        Lease<Ref<SceneObject>> objects(_scratch.QueuedObjects);
        Lease<Ref<Behaviour>> behaviours(_scratch.QueuedBehaviours);
        objects->swap(_objectDestroyQueue);
        behaviours->swap(_behaviourDestroyQueue);
        Lease<SceneObject*> roots(_scratch.Roots);
        // Objects go before behaviours: a behaviour whose object dies in this round is already
        // marked removed and gets no second OnDestroyed.
        for (auto& ref : *objects)
            if (SceneObject* o = ref.Get(); o && !o->_removed)
                roots->push_back(o);
        if (!roots->empty())
            DestroyNow(*roots);
        for (auto& ref : *behaviours)
            if (Behaviour* b = ref.Get(); b && !b->_removed)
                RemoveBehaviourNow(*b);
        Compact();
    }
    if (!_objectDestroyQueue.empty() || !_behaviourDestroyQueue.empty())
        Log::Errorf("destroy callbacks kept destroying for {} rounds; the rest waits for the next frame", MaxDestroyRounds);
}

// Takes down whole subtrees and leaves roots empty. Each pass first marks everything it gathers,
// then sends OnDisabled to the enabled behaviours before the first OnDestroyed, so none of them
// has been torn down while the disabling goes on. Memory is kept until Compact.
void Scene::DestroyNow(std::vector<SceneObject*>& roots)
{
    Lease<SceneObject*> dyingLease(_scratch.Dying);
    Lease<Behaviour*> behavioursLease(_scratch.DyingBehaviours);
    std::vector<SceneObject*>& dying = *dyingLease;
    std::vector<Behaviour*>& behaviours = *behavioursLease;
    while (!roots.empty()) {
        size_t first = dying.size();
        for (SceneObject* root : roots) {
            if (root->_removed)
                continue;
            size_t start = dying.size();
            CollectSubtree(*root, dying);
            // Skip objects already gathered through another root.
            auto it = std::remove_if(dying.begin() + start, dying.end(), [](SceneObject* o) { return o->_removed; });
            // With B, a child of A, listed before A, B is already marked when A's subtree brings
            // it in again; the erase keeps it single.
            dying.erase(it, dying.end());
            for (size_t i = start; i < dying.size(); ++i)
                dying[i]->_removed = true;
        }
        // Mark the behaviours first so nothing re-enables them from a callback.
        size_t firstBehaviour = behaviours.size();
        for (size_t i = first; i < dying.size(); ++i)
            for (auto& b : dying[i]->_behaviours)
                if (!b->_removed) {
                    b->_removed = true;
                    behaviours.push_back(b.get());
                }
        for (size_t i = firstBehaviour; i < behaviours.size(); ++i) {
            Behaviour& b = *behaviours[i];
            if (!b._enabledCalled)
                continue;
            b._enabledCalled = false;
            b.StopAllRoutines();
            Dispatch(b, "OnDisabled", [&] { b.OnDisabled(); });
        }
        for (size_t i = firstBehaviour; i < behaviours.size(); ++i) {
            Behaviour& b = *behaviours[i];
            // Again, because a disable callback may have started a routine in between; the same
            // holds after OnDestroyed.
            b.StopAllRoutines();
            if (b._created)
                Dispatch(b, "OnDestroyed", [&] { b.OnDestroyed(); });
        }
        // Callbacks may have put new children or behaviours under the dying objects.
        roots.clear();
        for (size_t i = first; i < dying.size(); ++i) {
            for (Transform* child : dying[i]->_transform.Children())
                if (!child->GetSceneObject()._removed)
                    roots.push_back(&child->GetSceneObject());
            // Behaviours added to a dying object never got OnCreated, as Refresh refuses removed
            // objects, so they are cleared away without callbacks.
            for (auto& b : dying[i]->_behaviours)
                if (!b->_removed) {
                    b->_removed = true;
                    behaviours.push_back(b.get());
                }
        }
    }
    for (Behaviour* b : behaviours) {
        b->StopAllRoutines();
        // Nulled, not erased, to keep the other slots' indices right until Compact renumbers them.
        _behaviours[b->_sceneIndex] = nullptr;
    }
    _behavioursRemoved = _behavioursRemoved || !behaviours.empty();
    for (SceneObject* o : dying) {
        Transform* parent = o->_transform.Parent();
        // Just the tops of the dying trees leave their surviving parent; links inside a tree go
        // with it.
        if (parent && !parent->GetSceneObject()._removed)
            o->_transform.Detach();
    }
    _objectsRemoved = _objectsRemoved || !dying.empty();
    ++_hierarchyVersion;
}

// The single-behaviour form of DestroyNow, for an object that lives on. Setting _removed first
// makes Refresh ignore the behaviour, so its own callbacks can't enable it again.
void Scene::RemoveBehaviourNow(Behaviour& b)
{
    SceneObject& o = *b._owner;
    if (o._removed || b._removed)
        return;
    b._removed = true;
    if (b._enabledCalled) {
        b._enabledCalled = false;
        b.StopAllRoutines();
        Dispatch(b, "OnDisabled", [&] { b.OnDisabled(); });
    }
    b.StopAllRoutines();
    if (b._created)
        Dispatch(b, "OnDestroyed", [&] { b.OnDestroyed(); });
    b.StopAllRoutines();
    _behaviours[b._sceneIndex] = nullptr;
    _behavioursRemoved = true;
    auto& list = o._behaviours;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &b; });
    if (it != list.end())
        list.erase(it); // frees it; handles read it as gone
}

// Shifts the slots that the frame passes index up to _frameBehaviourCount, so it belongs after
// them; Step reaches it through EndFrame.
void Scene::Compact()
{
    // Objects marked removed are freed here, with their transforms and behaviours.
    if (_objectsRemoved) {
        _objectsRemoved = false;
        Lease<std::unique_ptr<SceneObject>> doomed(_scratch.Doomed);
        for (auto& o : _objects)
            if (o->_removed)
                doomed->push_back(std::move(o));
        std::erase_if(_objects, [](auto& o) { return !o; });
        doomed->clear();
    }
    if (_behavioursRemoved) {
        _behavioursRemoved = false;
        constexpr size_t Gone = size_t(-1);
        // Slots A, null, C map to 0, Gone, 1, so a type list entry for C goes from 2 to 1. Entries
        // are dropped and renumbered before the nulls are erased; both keep creation order.
        _slotRemap.resize(_behaviours.size());
        size_t next = 0;
        for (size_t i = 0; i < _behaviours.size(); ++i)
            _slotRemap[i] = _behaviours[i] ? next++ : Gone;
        for (auto& list : _typeLists) {
            std::erase_if(list->Entries, [&](const BehaviourTypeList::Entry& e) { return _slotRemap[e.Slot] == Gone; });
            for (auto& e : list->Entries)
                e.Slot = _slotRemap[e.Slot];
        }
        std::erase(_behaviours, nullptr);
        for (size_t i = 0; i < _behaviours.size(); ++i)
            _behaviours[i]->_sceneIndex = i;
    }
}

void Scene::LoadScene(std::string name) { _pendingLoad = std::move(name); }

// False also means postponed: loading destroys objects, and the calling behaviour may sit on one
// of them.
bool Scene::LoadSceneNow(std::string name)
{
    if (_inFrame || _dispatchDepth > 0) {
        Log::Warningf("scene '{}' will load at the end of the frame: LoadSceneNow was called inside a frame", name);
        LoadScene(std::move(name));
        return false;
    }
    _pendingLoad.reset();
    return ApplySceneLoad(name);
}

bool Scene::ApplySceneLoad(const std::string& name)
{
    // Only the flag on a root counts; its whole subtree stays or goes with it.
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : Roots())
        if (!root->_persistent)
            doomed.push_back(root);
    if (!doomed.empty())
        DestroyNow(doomed);
    Compact();
    FlushDestroys();
    if (!_loader) {
        Log::Errorf("scene '{}' not loaded: no scene loader is installed", name);
        return false;
    }
    bool ok = false;
    try {
        ok = _loader(*this, name);
    } catch (const std::exception& e) {
        Log::Errorf("scene '{}' failed to load: {}", name, e.what());
        return false;
    }
    if (!ok) {
        Log::Errorf("scene '{}' failed to load", name);
        return false;
    }
    _activeName = name;
    return true;
}

// Persistent objects go too. Repeated because an OnDestroyed may create new objects; whatever is
// left after the last round is dropped without callbacks.
void Scene::Clear()
{
    if (_dispatchDepth > 0) {
        Log::Error("Scene::Clear called from a behaviour callback; ignored");
        return;
    }
    _pendingLoad.reset();
    for (int round = 0; round < MaxDestroyRounds && !_objects.empty(); ++round) {
        std::vector<SceneObject*> roots = Roots();
        DestroyNow(roots);
        Compact();
        FlushDestroys();
    }
    _objectDestroyQueue.clear();
    _behaviourDestroyQueue.clear();
    _objects.clear();
    _behaviours.clear();
    // The lists themselves stay, as TypeList hands out references to them.
    for (auto& list : _typeLists)
        list->Entries.clear();
}

void Scene::BeginFrame()
{
    _inFrame = true;
    // Fixes how far this frame's passes go: with 10 behaviours now, one spawned in OnFrame takes
    // slot 10 and the passes stop at 9.
    _frameBehaviourCount = _behaviours.size();
}

// Step calls this before physics and again before OnFrame, so a behaviour enabled during a physics
// step still starts in the same frame if it existed when the frame began.
void Scene::RunFirstFrame()
{
    if (!_startPending)
        return;
    // Anything enabled from here on sets it again.
    _startPending = false;
    for (size_t i = 0; i < _frameBehaviourCount; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledCalled && !b->_started) {
            b->_started = true;
            Dispatch(*b, "OnFirstFrame", [&] { b->OnFirstFrame(); });
        }
    }
    // Behaviours made during this frame start in the next one.
    if (_frameBehaviourCount < _behaviours.size())
        _startPending = true;
}

void Scene::RunPhysicsStep()
{
    for (size_t i = 0; i < _frameBehaviourCount; ++i) {
        Behaviour* b = _behaviours[i];
        // Tested when its turn comes: one disabled by an earlier behaviour in this pass is
        // skipped, and one newly enabled waits for its OnFirstFrame.
        if (b && b->_enabledCalled && b->_started)
            Dispatch(*b, "OnPhysicsStep", [&] { b->OnPhysicsStep(); });
    }
}

void Scene::RunFrame()
{
    for (size_t i = 0; i < _frameBehaviourCount; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledCalled && b->_started)
            Dispatch(*b, "OnFrame", [&] { b->OnFrame(); });
    }
}

void Scene::RunAfterUpdate()
{
    for (size_t i = 0; i < _frameBehaviourCount; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledCalled && b->_started)
            Dispatch(*b, "OnAfterUpdate", [&] { b->OnAfterUpdate(); });
    }
}

void Scene::RunApplicationPause(bool paused)
{
    // Runs to the current size, since a pause may come between frames, and reaches enabled
    // behaviours that haven't started yet.
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledCalled)
            Dispatch(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    }
}

void Scene::EndFrame()
{
    FlushDestroys();
    if (_pendingLoad) {
        std::string name = std::move(*_pendingLoad);
        // Emptied before loading, so a LoadScene made by the loader is kept for the next frame's
        // end.
        _pendingLoad.reset();
        ApplySceneLoad(name);
    }
    _inFrame = false;
}

} // namespace engine
