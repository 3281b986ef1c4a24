/*
 * Reacts to a GameplayState entity that also carries StateEnter, and does nothing in other runs.
 * On entry it records the state, requests the gameplay screen and raises the signal to reset the
 * bullets display.
 */
#include "game/flow/GameplayStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"

namespace Modules::Velmora::EventGroup {

GameplayStateProcessing::GameplayStateProcessing(ecs::World& world)
    : _world(world), _signal(world.Filter<GameplayState, StateEnter>().End())
{
}

void GameplayStateProcessing::Run(ecs::Systems&)
{
    if (_signal.IsEmpty())
        return;
    RecordStateEntered(*_engine, "GameplayState");
    RequestScreen(_world, UI::MainScreens::Gameplay);
    RaiseOnNewEntity<UI::ResetBulletsInfoSignal>(_world);
}

} // namespace Modules::Velmora::EventGroup
