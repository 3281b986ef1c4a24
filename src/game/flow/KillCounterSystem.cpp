/*
 * Counts kills into a streak that is kept between runs and writes messages to the kill panel. Each
 * run first expires an old streak, then shows head shots, then adds the new kills, so a late kill
 * starts again from one.
 */
#include "game/flow/KillCounterSystem.h"

#include "ecs/Entity.h"
#include "root/components/KillComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/KillInfoPanel.h"

namespace Modules::Velmora {

KillCounterSystem::KillCounterSystem(ecs::World& world)
    : _view(world.Filter<UI::KillInfoPanelComponent>().End()), killFilter(world.Filter<Kill>().End()),
      headshotFilter(world.Filter<Systems::Headshot>().End())
{
}

const char* KillCounterSystem::StreakText(int kills)
{
    // Called with two or more kills, so the default covers six and up.
    switch (kills) {
    case 2: return Kill2Text;
    case 3: return Kill3Text;
    case 4: return Kill4Text;
    case 5: return Kill5Text;
    default: return Kill6Text;
    }
}

void KillCounterSystem::Run(ecs::Systems&)
{
    if (_view.IsEmpty())
        return;
    const float now = _time->Time;
    for (ecs::Entity screen : _view) {
        auto* panel = screen.Get<UI::KillInfoPanelComponent>().View.Get();
        // The window runs from the latest kill, not the first: kills at 1, 3.5 and 6 seconds make
        // a streak of three.
        if (currentKills >= 1 && now > lastKillTime + KillsLifetime)
            currentKills = 0;
        for ([[maybe_unused]] ecs::Entity headshot : headshotFilter)
            if (panel)
                panel->NewText(HeadshotText, 2.0f);
        // Two kills in one frame reach a streak of two at once.
        const int kills = int(killFilter.Count());
        if (kills > 0) {
            currentKills += kills;
            lastKillTime = now;
            // Replaces a head shot message of the same frame.
            if (currentKills >= 2 && panel)
                panel->NewText(StreakText(currentKills), KillsLifetime);
        }
    }
}

} // namespace Modules::Velmora
