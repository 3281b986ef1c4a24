#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
T* SceneObject::GetBehaviour() const
{
    for (auto& b : _behaviours)
        if (auto* t = dynamic_cast<T*>(b.get()))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetBehaviours() const
{
    std::vector<T*> found;
    for (auto& b : _behaviours)
        if (auto* t = dynamic_cast<T*>(b.get()))
            found.push_back(t);
    return found;
}

template <class T>
T* SceneObject::GetBehaviourInChildren(bool includeInactive) const
{
    // An inactive object hides its whole subtree.
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (auto* t = GetBehaviour<T>())
        return t;
    for (Transform* child : _transform.Children())
        if (auto* t = child->GetSceneObject().GetBehaviourInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetBehavioursInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    ForEachBehaviourInChildren<T>([&](T& t) { found.push_back(&t); }, includeInactive);
    return found;
}

template <class T, class F>
void SceneObject::ForEachBehaviourInChildren(F&& call, bool includeInactive) const
{
    auto visit = [&](auto& self, const SceneObject& o) -> void {
        if (!includeInactive && !o._activeInHierarchy)
            return;
        for (auto& b : o._behaviours)
            if (auto* t = dynamic_cast<T*>(b.get()))
                call(*t);
        for (Transform* child : o._transform.Children())
            self(self, child->GetSceneObject());
    };
    visit(visit, *this);
}

template <class T>
T* SceneObject::GetBehaviourInParent() const
{
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (auto* found = t->GetSceneObject().GetBehaviour<T>())
            return found;
    return nullptr;
}

template <class T>
T* Behaviour::GetBehaviour() const
{
    return _owner ? _owner->GetBehaviour<T>() : nullptr;
}

} // namespace engine
