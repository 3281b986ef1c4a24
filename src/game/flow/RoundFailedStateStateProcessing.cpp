/*
 * Answers a RoundFailedState that carries StateEnter by recording the entry and requesting the
 * fail screen; in other frames it returns early. The level progression is left alone, so a loss
 * does not change the level number.
 */
#include "game/flow/RoundFailedStateStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"

namespace Modules::Velmora::EventGroup {

RoundFailedStateStateProcessing::RoundFailedStateStateProcessing(ecs::World& world)
    : _world(world), _signal(world.Filter<RoundFailedState, StateEnter>().End())
{
}

void RoundFailedStateStateProcessing::Run(ecs::Systems&)
{
    if (_signal.IsEmpty())
        return;
    RecordStateEntered(*_engine, "RoundFailedState");
    RequestScreen(_world, UI::MainScreens::Fail);
}

} // namespace Modules::Velmora::EventGroup
