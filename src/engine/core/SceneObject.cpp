/*
 * Implements the scene node's state changes, passing on to its scene whatever reaches beyond the
 * node. Activity changes and new behaviours go through the scene, which runs the callbacks, while
 * destruction is only marked here and queued there.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _transform(*this)
{
    SetName(std::move(name));
}

SceneObject::~SceneObject() = default;

Engine& SceneObject::GetEngine() const { return _scene->GetEngine(); }

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Warningf("'{}': layer {} is outside 0-31; kept {}", Name(), layer, _layer);
        return;
    }
    _layer = layer;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    _scene->RefreshActivity(*this);
}

Behaviour& SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour)
{
    if (!behaviour)
        throw std::invalid_argument("AddBehaviour: null behaviour");
    if (behaviour->_owner)
        throw std::invalid_argument("AddBehaviour: the behaviour already belongs to an object");
    Behaviour& b = *behaviour;
    b._owner = this;
    // Ownership moves into the list here, so the rest works through the reference b. The owner is
    // already set when the scene registers the behaviour.
    _behaviours.push_back(std::move(behaviour));
    _scene->Register(b);
    // On an object still being built, callbacks wait for FinishBuild.
    if (_built)
        _scene->Refresh(b);
    return b;
}

void SceneObject::Destroy()
{
    if (_destroying || _removed)
        return;
    // Marks the whole subtree at once, so a later Destroy on a descendant returns early; only the
    // top object is queued.
    auto mark = [](auto& self, SceneObject& o) -> void {
        o._destroying = true;
        for (Transform* child : o._transform.Children())
            self(self, child->GetSceneObject());
    };
    mark(mark, *this);
    _scene->QueueDestroy(*this);
}

void SceneObject::DontDestroyOnLoad()
{
    // Only whole top-level hierarchies survive a load; keep the one this object is in.
    Transform* root = &_transform;
    while (root->Parent())
        root = root->Parent();
    root->GetSceneObject()._persistent = true;
    _persistent = true;
}

} // namespace engine
