/*
 * Counts the gems and coins taken during play and banks them in the records only when the round is
 * won. The gem total on the panels is refreshed on every run.
 */
#include "game/flow/CollectableSystem.h"

#include "ecs/Entity.h"
#include "root/components/GameStateComponents.h"
#include "root/components/LevelObjectComponents.h"
#include "ui/hud/CollectableInfoPanel.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::EventGroup {

CollectableSystem::CollectableSystem(ecs::World& world)
    : _world(world), _playing(world.Filter<GameplayState>().End()),
      _playStart(world.Filter<GameplayState, StateEnter>().End()),
      _won(world.Filter<RoundCompletedState, StateEnter>().End()),
      _gems(world.Filter<CollectableItemDestroyedTag>().End()),
      _coins(world.Filter<Coin, CoinsUIAmmountSignal>().End()),
      _panels(world.Filter<UI::CollectableInfoPanelComponent>().End())
{
}

void CollectableSystem::Run(ecs::Systems&)
{
    // Drops whatever an unfinished attempt had collected.
    if (!_playStart.IsEmpty())
        collectedOnLevel = coinsOnLevel = 0;
    if (!_playing.IsEmpty()) {
        collectedOnLevel += int(_gems.Count());
        for (ecs::Entity coin : _coins)
            coinsOnLevel += coin.Get<Coin>().CoinsAmmount;
    }
    // Follows the counting, so pickups counted in this same run are banked too. The reset keeps
    // them from being shown twice.
    if (!_won.IsEmpty()) {
        if (_records)
            _records->AddTakings(coinsOnLevel, collectedOnLevel);
        collectedOnLevel = coinsOnLevel = 0;
    }
    // With 10 gems in the records and 3 taken on this level, panels show 13.
    const int shown = (_records ? _records->Gems() : 0) + collectedOnLevel;
    for (ecs::Entity e : _panels)
        if (UI::CollectableInfoPanel* panel = e.Get<UI::CollectableInfoPanelComponent>().View.Get())
            panel->UpdateNumText(shown);
}

} // namespace Modules::Velmora::EventGroup
