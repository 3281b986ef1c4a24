#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Velmora::UI {

// The level number label.
class LevelInfoPanel : public UICoreECS::AUIEntity {
public:
    // Registers the panel on the screen and asks for a redraw.
    void Init(ecs::World& world, ecs::Entity screen) override;
    // "Level N" with N = currentLevel + 1 (levels count from 0 inside the game).
    void UpdateLevelNumText(int currentLevel);

    static void Describe(engine::SchemaBuilder<LevelInfoPanel>& s);

private:
    engine::Ref<engine::ui::Text> _levelNum;
};

} // namespace Modules::Velmora::UI
