#pragma once

#include "ecs/WorldRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"
#include "ui/hud/LevelMapModel.h"

#include <memory>
#include <vector>

namespace engine {
class Blueprint;
class SceneObject;
template <class T> class SchemaBuilder;
} // namespace engine

namespace Modules::Velmora::UI {

// The level map: a card per chapter, laid side by side on a wide screen and one above the
// other on a tall one, each with a tile per level (its number, and its best stars once won).
// A won tile or the next one asks for its level with a PlayLevelRequest; locked tiles are
// greyed and do nothing. Tiles are named "Level N" (N as the player counts) for scripts.
class LevelMapPanel : public UICoreECS::AUIEntity {
public:
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Rebuilds the chapters and tiles and writes the totals.
    void Show(const LevelMapModel& model);

    static void Describe(engine::SchemaBuilder<LevelMapPanel>& s);

    // Columns of a grid of `count` tiles in a box of `size` whose tiles come closest to square.
    static int Columns(int count, engine::Vec2 size);

private:
    void AddTile(engine::Transform& grid, const LevelMapModel& model, int level, int index, int columns, int rows,
                 engine::Vec2 size);

    engine::Ref<engine::ui::RectTransform> _board;
    std::shared_ptr<const engine::Blueprint> _chapter; // a card: Title (text), Stars (text), Grid
    std::shared_ptr<const engine::Blueprint> _tile;    // a tile: Label (text), Star0..Star2 (images)
    engine::Ref<engine::ui::Text> _starsTotal;
    engine::Ref<engine::ui::Text> _coinsTotal;
    ecs::WorldRef _world;
    std::vector<engine::Ref<engine::SceneObject>> _cards;
};

} // namespace Modules::Velmora::UI
