/*
 * Asks the decider to show an interstitial on entering the next-level or restart state, passing
 * the current level.
 */
#include "game/flow/InterstitialAdInvoker.h"

#include "ecs/World.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelMapComponents.h"
#include "services/ads/InterstitialShowDecider.h"

namespace Modules::Velmora::Ads {

using namespace EventGroup;

// Levels chosen on the map are filtered out, so they bring no offer.
InterstitialAdInvoker::InterstitialAdInvoker(ecs::World& world, std::shared_ptr<BaseAds::InterstitialShowDecider> decider)
    : _nextLevel(world.Filter<NextLevelState, StateEnter>().Exc<ChosenOnMapTag>().End()),
      _restart(world.Filter<RestartLevelState, StateEnter>().End()), _decider(std::move(decider))
{
}

void InterstitialAdInvoker::Init(ecs::Systems&)
{
    if (_decider)
        _decider->SetIgnoreNextShowCall(true);
}

void InterstitialAdInvoker::Run(ecs::Systems&)
{
    // Both states in one frame still make a single Show call.
    if (!_decider || (_nextLevel.IsEmpty() && _restart.IsEmpty()))
        return;
    _decider->Show(levelProgressionInfo->CurrentLevel);
}

} // namespace Modules::Velmora::Ads
