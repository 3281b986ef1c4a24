/*
 * Walks the player through the tutorial objects with a counter kept in the preference store. Init
 * can hook the panel to its screen, whose shows then either begin the tutorial or hide its steps.
 * ShowTutorialNextStep is the one place that moves the counter, and it saves at once.
 */
#include "ui/hud/TutorialPanel.h"

#include "ecs/World.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/hud/HudPanelComponents.h"

namespace Modules::Velmora::UI {

void TutorialPanel::Describe(engine::SchemaBuilder<TutorialPanel>& s)
{
    s.Field("_tutorialSteps", &TutorialPanel::_tutorialSteps).Field("_beginOnScreenShow", &TutorialPanel::_beginOnScreenShow);
}

void TutorialPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<TutorialPanelComponent>(screen).View = this;
    // A second Init must not add a second listener, or one show of the screen would call
    // OnScreenShown twice.
    if (!_beginOnScreenShow || _listening)
        return;
    if (auto* owner = GetSceneObject().GetBehaviourInParent<UICoreECS::ECSUIScreen>()) {
        _listening = true;
        // The listener may outlive the panel, so it holds a Ref and tests it instead of capturing
        // this.
        owner->OnShow().AddListener([alive = engine::Ref<TutorialPanel>(this)] {
            if (alive)
                alive->OnScreenShown();
        });
    }
}

void TutorialPanel::OnScreenShown()
{
    auto* prefs = GetEngine().TryService<engine::Prefs>();
    // Zero means not begun. A tutorial already under way, or a missing store, takes the hiding
    // branch below.
    if (prefs && prefs->GetInt(TutorialKey, 0) == 0) {
        ShowTutorialNextStep();
        return;
    }
    for (const auto& step : _tutorialSteps)
        if (auto* object = step.Get())
            object->SetActive(false);
}

void TutorialPanel::ShowStep(int step)
{
    for (size_t i = 0; i < _tutorialSteps.size(); ++i)
        if (auto* object = _tutorialSteps[i].Get())
            object->SetActive(int(i) == step);
}

void TutorialPanel::ShowTutorialNextStep()
{
    auto* prefs = GetEngine().TryService<engine::Prefs>();
    // Without a store this stays 0, so each call shows the first step again.
    const int s = prefs ? prefs->GetInt(TutorialKey, 0) : 0;
    ShowStep(s);
    if (prefs) {
        // With three steps, the fourth call shows none and stores 4; the counter is not capped.
        prefs->SetInt(TutorialKey, s + 1);
        prefs->Save();
    }
}

} // namespace Modules::Velmora::UI
