/*
 * Advances or rewinds the tutorial hints from three shooting signals: aim entered, shot fired, aim
 * left. The step counter lives in the preferences, so the system keeps no progress of its own, and
 * without that service it does nothing.
 */
#include "game/flow/TutorialProgress.h"

#include "ecs/Entity.h"
#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "game/shooting/AimingComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/TutorialPanel.h"

#include <string>

namespace Modules::Velmora {

using UI::TutorialPanel;

TutorialProgress::TutorialProgress(ecs::World& world)
    : _panels(world.Filter<UI::TutorialPanelComponent>().End()), _drawn(world.Filter<Shooting::DoAimEnter>().End()),
      _shot(world.Filter<Shooting::DoShoot>().End()), _putDown(world.Filter<Shooting::DoAimExit>().End())
{
}

void TutorialProgress::Run(ecs::Systems&)
{
    if (_panels.IsEmpty() || (_drawn.IsEmpty() && _shot.IsEmpty() && _putDown.IsEmpty()))
        return;
    engine::Prefs* prefs = _engine->TryService<engine::Prefs>();
    if (!prefs)
        return;
    const std::string key(TutorialPanel::TutorialKey);
    // The counter names the step to show next: 1 while step 0 is up, 2 while step 1 is.
    const int next = prefs->GetInt(key, 0);
    for (ecs::Entity e : _panels) {
        TutorialPanel* panel = _world->Get<UI::TutorialPanelComponent>(e).View.Get();
        if (!panel)
            continue;
        if (next == 1 && !_drawn.IsEmpty()) {
            // Drawing counts only while step 0 is up; later draws match no branch here.
            panel->ShowTutorialNextStep();
        } else if (next == 2 && !_shot.IsEmpty()) {
            // Tested before the put-down, so a frame carrying both signals counts as a shot.
            panel->ShowTutorialNextStep();
        } else if (next == 2 && !_putDown.IsEmpty()) {
            panel->ShowStep(0);
            // Set back to 1 together with the panel, so the next full draw matches the first
            // branch again.
            prefs->SetInt(key, 1);
            prefs->Save();
        }
    }
}

} // namespace Modules::Velmora
