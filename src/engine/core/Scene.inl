#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Scene::FindBehaviour(bool includeInactive) const
{
    for (Behaviour* b : _behaviours)
        if (b && (includeInactive || b->GetSceneObject().ActiveInHierarchy()))
            if (auto* t = dynamic_cast<T*>(b))
                return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindBehaviours(bool includeInactive) const
{
    std::vector<T*> found;
    for (Behaviour* b : _behaviours)
        if (b && (includeInactive || b->GetSceneObject().ActiveInHierarchy()))
            if (auto* t = dynamic_cast<T*>(b))
                found.push_back(t);
    return found;
}

} // namespace engine
