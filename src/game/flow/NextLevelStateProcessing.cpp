/*
 * Handles both ends of a level load. Entering NextLevelState raises the signal that asks for a
 * level, and a later spawned signal requests the TTS screen.
 */
#include "game/flow/NextLevelStateProcessing.h"

#include "root/RunRecording.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelFlowComponents.h"

namespace Modules::Velmora::EventGroup {

NextLevelStateProcessing::NextLevelStateProcessing(ecs::World& world)
    : _world(world), _signal(world.Filter<NextLevelState, StateEnter>().End()),
      _levelSpawned(world.Filter<LevelSpawner::LevelSpawnedSignal>().End()),
      _nextLevel(world.Filter<NextLevelState>().End())
{
}

void NextLevelStateProcessing::Run(ecs::Systems&)
{
    // The state must still be present, so a level spawned outside NextLevelState requests no
    // screen here.
    if (!_levelSpawned.IsEmpty() && !_nextLevel.IsEmpty())
        RequestScreen(_world, UI::MainScreens::TTS);
    if (!_signal.IsEmpty()) {
        RecordStateEntered(*_engine, "NextLevelState");
        RaiseOnNewEntity<LevelSpawner::SpawnLevelSignal>(_world);
    }
}

} // namespace Modules::Velmora::EventGroup
