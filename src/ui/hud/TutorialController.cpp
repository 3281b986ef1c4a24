/*
 * Checks on each run whether a ShowTutorialSignal exists and, if so, calls ShowTutorialNextStep on
 * the live panels. Several signals in one run still count as one, and the signals are not removed
 * here.
 */
#include "ui/hud/TutorialController.h"

#include "ecs/World.h"
#include "root/components/ScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/TutorialPanel.h"

namespace Modules::Velmora::UI {

TutorialController::TutorialController(ecs::World& world)
    : _view(world.Filter<TutorialPanelComponent>().End()), _tutorialStep(world.Filter<ShowTutorialSignal>().End())
{
}

void TutorialController::Run(ecs::Systems&)
{
    if (_tutorialStep.IsEmpty())
        return;
    for (ecs::Entity e : _view)
        if (TutorialPanel* panel = _world->Get<TutorialPanelComponent>(e).View.Get())
            panel->ShowTutorialNextStep();
}

} // namespace Modules::Velmora::UI
