/*
 * Translates the authored _state into a StateFactory::CreateState call on the button's world. The
 * enum is a separate list from the state types, so a new entry needs its own case in Do.
 */
#include "ui/hud/StateTransitionButton.h"

#include "ecs/World.h"
#include "root/components/StateFactory.h"
#include "services/analytics/AnalyticsManager.h"

namespace Modules::Velmora::UI {

void StateTransitionButton::Describe(engine::SchemaBuilder<StateTransitionButton>& s)
{
    s.Inherit<UICoreECS::WordEventButton>().Field("_state", &StateTransitionButton::_state);
}

void StateTransitionButton::Do()
{
    ecs::World* world = _world.Get();
    if (!world)
        return;
    using namespace EventGroup;
    // Two names differ from their types: NextRoundState creates NextLevelState and
    // RestartRoundState creates RestartLevelState. A value without a case does nothing.
    switch (_state) {
    case States::NextRoundState: StateFactory::CreateState<NextLevelState>(*world); break;
    case States::GameplayState: StateFactory::CreateState<GameplayState>(*world); break;
    case States::RoundCompletedState: StateFactory::CreateState<RoundCompletedState>(*world); break;
    case States::RoundFailedState: StateFactory::CreateState<RoundFailedState>(*world); break;
    case States::RestartRoundState:
        StateFactory::CreateState<RestartLevelState>(*world);
        // Analytics is optional; the restart has already been requested by now.
        if (auto* analytics = AnalyticsManager::Instance())
            analytics->LevelRestarted();
        break;
    }
}

} // namespace Modules::Velmora::UI
