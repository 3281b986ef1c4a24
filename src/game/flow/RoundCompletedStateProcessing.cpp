/*
 * Reacts once to entering RoundCompletedState: it moves the progression on, saves it, records the
 * stars and only then asks for the success screen.
 */
#include "game/flow/RoundCompletedStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"
#include "ui/hud/StarsInfoDrawer.h"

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
    // Read before EndReplay or Advance can change the number, so the stars are credited to the
    // level just played.
    const int won = _progression->CurrentLevel;
    if (_progression->Replaying())
        _progression->EndReplay();
    else
        _progression->Advance();
    _progression->Save();
    // The records are an optional injection; without them the stars are not kept but the flow goes
    // on.
    if (_records)
        _records->RecordStars(won, UI::StarsInfoDrawer::Earned(_world));
    RecordLevelNumber(*_engine, _progression->CurrentLevel);
    RequestScreen(_world, UI::MainScreens::Success);
    RaiseOnNewEntity<UI::StarsInfoUpdateTag>(_world);
}

} // namespace Modules::Velmora::EventGroup
