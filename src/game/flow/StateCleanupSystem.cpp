/*
 * Tells old states from new by StateEnter alone: a GameState without it is old, and is destroyed
 * only when some entity has it, so a state stays alive until a successor arrives.
 */
#include "game/flow/StateCleanupSystem.h"

#include "ecs/Entity.h"
#include "root/components/GameStateComponents.h"

namespace Modules::Velmora::EventGroup {

StateCleanupSystem::StateCleanupSystem(ecs::World& world)
    : _prevState(world.Filter<GameState>().Exc<StateEnter>().End()), _cleanSignal(world.Filter<StateEnter>().End())
{
}

void StateCleanupSystem::Run(ecs::Systems&)
{
    if (_cleanSignal.IsEmpty())
        return;
    for (ecs::Entity state : _prevState)
        state.Destroy();
}

} // namespace Modules::Velmora::EventGroup
