/*
 * While a failed-round state entity carries its enter signal, reports the state and the reason for
 * the loss to the run recorder, then asks for the fail screen.
 */
#include "game/flow/RoundFailedStateStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"
#include "root/components/RoundOutcomeComponents.h"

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
    if (auto* recorder = RunRecorder::Active(*_engine)) {
        // RoundLost is optional on the state entity; without it the loss is reported as
        // LossReason::None.
        const RoundLost* lost = _signal.First().TryGet<RoundLost>();
        recorder->RoundLost(LossReasonKey(lost ? lost->Reason : LossReason::None));
    }
    RequestScreen(_world, UI::MainScreens::Fail);
}

} // namespace Modules::Velmora::EventGroup
