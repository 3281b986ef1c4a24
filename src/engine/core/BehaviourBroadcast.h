#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace engine {

// Calls fn on every live behaviour of the object, in order. Works on a snapshot of
// handles, so a callback may add, disable or destroy behaviours (or the object). The
// snapshot lives on the stack unless the object has many behaviours: cameras hear from
// this every frame.
template <class Fn>
void ForEachBehaviourOf(SceneObject& object, Fn&& fn)
{
    constexpr size_t OnStack = 16;
    const size_t count = object.Behaviours().size();
    Ref<Behaviour> local[OnStack];
    std::vector<Ref<Behaviour>> spilled;
    Ref<Behaviour>* snapshot = local;
    if (count > OnStack) {
        spilled.resize(count);
        snapshot = spilled.data();
    }
    for (size_t i = 0; i < count; ++i)
        snapshot[i] = object.Behaviours()[i].get();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = snapshot[i].Get(); b && !b->IsDestroying())
            fn(*b);
}

} // namespace engine
