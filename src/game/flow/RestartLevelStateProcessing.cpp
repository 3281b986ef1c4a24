/*
 * Acts in a frame where a RestartLevelState entity also carries StateEnter, and does nothing
 * otherwise. The level number is never touched here, and the screen and the respawn are raised as
 * separate entities for other systems to pick up.
 */
#include "game/flow/RestartLevelStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"

namespace Modules::Velmora::EventGroup {

RestartLevelStateProcessing::RestartLevelStateProcessing(ecs::World& world)
    : _world(world), _signal(world.Filter<RestartLevelState, StateEnter>().End())
{
}

void RestartLevelStateProcessing::Run(ecs::Systems&)
{
    if (_signal.IsEmpty())
        return;
    RecordStateEntered(*_engine, "RestartLevelState");
    RequestScreen(_world, UI::MainScreens::TTS);
    RaiseOnNewEntity<LevelSpawner::SpawnLevelSignal>(_world);
}

} // namespace Modules::Velmora::EventGroup
