/*
 * Each frame takes the level's hint, marks it dismissed once an aim is entered during play, and
 * shows or hides it on every live panel.
 */
#include "game/flow/LevelHintSystem.h"

#include "ecs/World.h"
#include "game/flow/LevelHint.h"
#include "game/shooting/AimingComponents.h"
#include "root/components/GameStateComponents.h"
#include "ui/hud/LevelHintPanel.h"

namespace Modules::Velmora {

LevelHintSystem::LevelHintSystem(ecs::World& world)
    : _hints(world.Filter<LevelHint>().End()), _panels(world.Filter<UI::LevelHintPanelComponent>().End()),
      _gameplay(world.Filter<EventGroup::GameplayState>().End()),
      _aimed(world.Filter<Shooting::DoAimEnter>().End())
{
}

void LevelHintSystem::Run(ecs::Systems&)
{
    // Only the first hint found is used; with none, the panels are hidden.
    LevelHint* hint = nullptr;
    for (ecs::Entity e : _hints) {
        hint = &_world->Get<LevelHint>(e);
        break;
    }
    const bool playing = !_gameplay.IsEmpty();
    // Done before show is worked out, so the panels clear in the same frame. The flag stays on the
    // hint, so ending the aim does not bring it back.
    if (hint && playing && !_aimed.IsEmpty())
        hint->Dismissed = true;
    const bool show = hint && playing && !hint->Dismissed && !hint->Text.empty();
    for (ecs::Entity e : _panels) {
        UI::LevelHintPanel* panel = _world->Get<UI::LevelHintPanelComponent>(e).View.Get();
        if (!panel)
            continue;
        if (show)
            panel->Show(hint->Text);
        else
            panel->Hide();
    }
}

} // namespace Modules::Velmora
