/*
 * Turns a level map request into a return to the tap-to-start screen or a new NextLevelState. Run
 * takes the last request, drops it while a round is in play, and settles the shared progression's
 * replay state first, so the new state starts from the right level number.
 */
#include "game/flow/LevelMapSystem.h"

#include "ecs/Entity.h"
#include "game/flow/ScreenRequests.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelMapComponents.h"
#include "root/components/StateFactory.h"

namespace Modules::Velmora::EventGroup {

LevelMapSystem::LevelMapSystem(ecs::World& world)
    : _world(world), _requests(world.Filter<PlayLevelRequest>().End()), _playing(world.Filter<GameplayState>().End()),
      _waiting(world.Filter<GameState>().Exc<GameplayState>().Exc<RoundCompletedState>().Exc<RoundFailedState>().End())
{
}

void LevelMapSystem::Run(ecs::Systems&)
{
    if (_requests.IsEmpty())
        return;
    // The last request of the frame decides.
    int level = PlayLevelRequest::Saved;
    for (ecs::Entity request : _requests)
        level = request.Get<PlayLevelRequest>().Level;
    if (!_playing.IsEmpty())
        return;

    auto& progression = *_progression;
    const int saved = progression.SavedLevel();
    if (level == PlayLevelRequest::Saved || level == saved) {
        // During a replay the waiting level is not the saved one, so it cannot be reused: the
        // replay ends and the saved level is loaded.
        if (!progression.Replaying() && !_waiting.IsEmpty()) {
            RequestScreen(_world, UI::MainScreens::TTS);
            return;
        }
        progression.EndReplay();
    } else if (level >= 0 && level < saved) {
        // With 5 saved, 0 to 4 are replayed, 5 takes the branch above and 6 is locked.
        progression.StartReplay(level);
    } else {
        return; // locked
    }
    StateFactory::CreateState<NextLevelState>(_world).Get<ChosenOnMapTag>();
}

} // namespace Modules::Velmora::EventGroup
