/*
 * On a screen update, builds a fresh map model from the collection, the saved level and the
 * records, and hands it to each panel whose screen is active.
 */
#include "game/flow/LevelMapDrawer.h"

#include "ecs/Entity.h"
#include "root/components/ScreenComponents.h"
#include "ui/core/UIScreenComponents.h"
#include "ui/hud/HudPanelComponents.h"
#include "ui/hud/LevelMapPanel.h"

namespace Modules::Velmora::UI {

LevelMapDrawer::LevelMapDrawer(ecs::World& world)
    : _screenUpdate(world.Filter<UICoreECS::UIUpdate>().End()),
      _view(world.Filter<LevelMapPanelComponent, UICoreECS::UIScreen>().End())
{
}

LevelMapModel LevelMapDrawer::Model(const LevelSpawner::LevelsCollection& levels, int saved,
                                    const PlayerRecords& records)
{
    LevelMapModel model;
    model.Saved = saved;
    model.Coins = records.Coins();
    int first = 0;
    for (const auto& chapter : levels.MapChapters()) {
        // Each chapter gets the index of its first level as a running total: chapters of 12 and 10
        // levels start at 0 and 12, leaving first at 22.
        model.Chapters.push_back({chapter.Name, chapter.Colour, first, chapter.Levels});
        first += chapter.Levels;
    }
    // Levels from the saved one on get 0 stars without asking the records.
    for (int level = 0; level < first; ++level)
        model.Stars.push_back(level < saved ? records.Stars(level) : 0);
    return model;
}

void LevelMapDrawer::Run(ecs::Systems&)
{
    // The collection is injected as optional, so without one nothing is drawn.
    if (_screenUpdate.IsEmpty() || !_levels)
        return;
    for (ecs::Entity e : _view) {
        if (!e.Get<UICoreECS::UIScreen>().Active)
            continue;
        if (LevelMapPanel* panel = e.Get<LevelMapPanelComponent>().View.Get())
            panel->Show(Model(*_levels, _progression->SavedLevel(), *_records));
    }
}

} // namespace Modules::Velmora::UI
