#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
bool BehavioursOf<T>::Listed(size_t at) const
{
    const Behaviour* b = (*_all)[_list->Entries[at].Slot];
    return b && (_includeInactive || b->GetSceneObject().ActiveInHierarchy());
}

template <class T>
const BehaviourTypeList& Scene::TypeList() const
{
    return TypeList(typeid(T), [](Behaviour& b) -> void* { return dynamic_cast<T*>(&b); });
}

template <class T>
T* Scene::FindBehaviour(bool includeInactive) const
{
    for (T* t : FindBehaviours<T>(includeInactive))
        return t;
    return nullptr;
}

template <class T>
BehavioursOf<T> Scene::FindBehaviours(bool includeInactive) const
{
    return BehavioursOf<T>(_behaviours, TypeList<T>(), includeInactive);
}

} // namespace engine
