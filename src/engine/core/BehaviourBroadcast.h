#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {

// Calls fn on every live behaviour of the object, in order. Works on a snapshot of
// handles, so a callback may add, disable or destroy behaviours (or the object).
template <class Fn>
void ForEachBehaviourOf(SceneObject& object, Fn&& fn)
{
    std::vector<Ref<Behaviour>> snapshot;
    snapshot.reserve(object.Behaviours().size());
    for (const auto& b : object.Behaviours())
        snapshot.emplace_back(b.get());
    for (auto& ref : snapshot)
        if (Behaviour* b = ref.Get(); b && !b->IsDestroying())
            fn(*b);
}

} // namespace engine
