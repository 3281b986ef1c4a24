#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/core/AUIEntity.h"

#include <vector>

namespace engine {
class SceneObject;
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The ammunition row: one toggle widget per shot, arrows or shurikens. A spent shot switches
// off the widget whose index is the number of shots left, so the row needs at least one
// widget more than the level's supply.
class BulletsInfoPanel : public UICoreECS::AUIEntity {
public:
    std::vector<engine::Ref<engine::ui::Toggle>> Arrows;
    std::vector<engine::Ref<engine::ui::Toggle>> Shurikens;
    engine::Ref<engine::SceneObject> ArrowsParent;
    engine::Ref<engine::SceneObject> ShurikensParent;
    bool useShurikens = false;
    std::vector<engine::Ref<engine::ui::Toggle>> toggles; // the row in use, chosen by Init

    // Registers the panel on the screen, asks for a redraw and shows the chosen row.
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Every widget shown; on exactly for the first `bulletAmmount`.
    void ResetBulletInfo(int bulletAmmount);
    // Switches off the widget at index `bulletsCount` (nothing past the row's end).
    void UpdateBulletsAmmountText(int bulletsCount);

    static void Describe(engine::SchemaBuilder<BulletsInfoPanel>& s);

private:
    int _shortRowReported = -1; // the supply last reported as too long for the row
};

} // namespace Modules::Velmora::UI
