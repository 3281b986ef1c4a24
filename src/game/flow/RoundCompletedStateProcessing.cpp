/*
 * Turns the entry into RoundCompletedState into progress and screen requests; without StateEnter
 * on that state it returns early.
 */
#include "game/flow/RoundCompletedStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"

namespace Modules::Velmora::EventGroup {

RoundCompletedStateProcessing::RoundCompletedStateProcessing(ecs::World& world)
    : _world(world), _signal(world.Filter<RoundCompletedState, StateEnter>().End())
{
}

void RoundCompletedStateProcessing::Run(ecs::Systems&)
{
    if (_signal.IsEmpty())
        return;
    RecordStateEntered(*_engine, "RoundCompletedState");
    // Order matters: Save must follow Advance or the old number would be stored, and the number
    // recorded next is the advanced one too.
    _progression->Advance();
    _progression->Save();
    RecordLevelNumber(*_engine, _progression->CurrentLevel);
    RequestScreen(_world, UI::MainScreens::Success);
    RaiseOnNewEntity<UI::StarsInfoUpdateTag>(_world);
}

} // namespace Modules::Velmora::EventGroup
