#pragma once

#include "ecs/Entity.h"
#include "root/components/GameStateComponents.h"

namespace Modules::Velmora::EventGroup {

// Enters a game state: a fresh entity with StateEnter, the state tag and GameState. The
// previous state entity is left alone; StateCleanupSystem removes it in the frame the new
// state is entered. Call it from outside the systems' run (UI callbacks, init) or from a
// run system placed before StateCleanupSystem, or the entry actions are missed.
class StateFactory {
public:
    template <class T>
    static ecs::Entity CreateState(ecs::World& world)
    {
        ecs::Entity state = world.NewEntity();
        world.Get<StateEnter>(state);
        world.Get<T>(state);
        world.Get<GameState>(state);
        return state;
    }
};

} // namespace Modules::Velmora::EventGroup
