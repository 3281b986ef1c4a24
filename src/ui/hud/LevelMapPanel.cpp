/*
 * Builds the level map from a LevelMapModel. Show throws away the previous cards, writes the
 * totals, then makes a card per chapter in a first pass and fills the cards with tiles in a
 * second, once a common grid is known. Columns picks that grid and AddTile dresses each tile as
 * won, next or locked. A click on a tile does not call the game directly: it creates request
 * entities in the world remembered by Init.
 */
#include "ui/hud/LevelMapPanel.h"

#include "ecs/World.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "root/components/LevelMapComponents.h"
#include "root/components/SoundComponents.h"
#include "ui/hud/HudPanelComponents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Modules::Velmora::UI {

namespace {

constexpr engine::Color WonTile{1.0f, 0.82f, 0.25f, 1};
constexpr engine::Color NextTile{1.0f, 0.54f, 0.16f, 1};
constexpr engine::Color LockedTile{0.05f, 0.08f, 0.19f, 0.55f};
constexpr engine::Color DarkLabel{0.11f, 0.14f, 0.25f, 1};
constexpr engine::Color LockedLabel{1, 1, 1, 0.35f};
constexpr float Gap = 14; // canvas units between tiles and between cards

// Gives null both when the path leads nowhere and when the object there lacks a T, so callers can
// skip parts a blueprint leaves out.
template <class T>
T* Find(engine::SceneObject& root, std::string_view path)
{
    engine::Transform* t = root.GetTransform().Find(path);
    return t ? t->GetSceneObject().GetBehaviour<T>() : nullptr;
}

// Places `rect` over the cell (column, row) of a grid over its parent, `gap` apart.
void PlaceInCell(engine::ui::RectTransform& rect, int column, int row, int columns, int rows, float gap)
{
    // Rows count from the top but anchors from the bottom, hence the 1 minus. Column 1, row 0 of a
    // 4 by 2 grid spans x 0.25 to 0.5 and y 0.5 to 1.
    rect.AnchorMin = {float(column) / float(columns), 1.0f - float(row + 1) / float(rows)};
    rect.AnchorMax = {float(column + 1) / float(columns), 1.0f - float(row) / float(rows)};
    rect.Pivot = {0.5f, 0.5f};
    // With stretched anchors a negative size is an inset: half the gap on each side, which makes a
    // full gap between neighbours.
    rect.SizeDelta = {-gap, -gap};
    rect.SetAnchoredPosition({0, 0});
}

} // namespace

int LevelMapModel::StarsTotal() const { return std::accumulate(Stars.begin(), Stars.end(), 0); }

void LevelMapPanel::Describe(engine::SchemaBuilder<LevelMapPanel>& s)
{
    s.Field("_board", &LevelMapPanel::_board)
        .Field("_chapter", &LevelMapPanel::_chapter)
        .Field("_tile", &LevelMapPanel::_tile)
        .Field("_starsTotal", &LevelMapPanel::_starsTotal)
        .Field("_coinsTotal", &LevelMapPanel::_coinsTotal);
}

void LevelMapPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<LevelMapPanelComponent>(screen).View = this;
    _world = ecs::WorldRef(world);
}

// Tries every column count and keeps the one with the lowest error. For 7 tiles in 400 by 200, 4
// columns give 2 rows of square cells with one blank, an error of 0.375; 5 columns give 0.22 for
// shape plus 0.9 for three blanks.
int LevelMapPanel::Columns(int count, engine::Vec2 size)
{
    // An empty grid counts as one tile, so the result is at least 1 and callers can divide by it.
    count = std::max(count, 1);
    int best = count;
    float bestError = 1e9f;
    for (int columns = 1; columns <= count; ++columns) {
        // Division rounded up: 7 tiles in 4 columns need 2 rows.
        const int rows = (count + columns - 1) / columns;
        const float aspect = (size.x / float(columns)) / std::max(size.y / float(rows), 1.0f);
        // Tiles close to square, and a last row that is not left half empty.
        const float error = std::abs(std::log(std::max(aspect, 1e-3f))) + 1.5f * float(rows * columns - count) / float(columns);
        // On a tie the smaller column count stays, since it was tried first.
        if (error < bestError)
            best = columns, bestError = error;
    }
    return best;
}

void LevelMapPanel::Show(const LevelMapModel& model)
{
    // Tiles sit under their card's grid, so the cards are all that needs tracking. A Ref that has
    // gone empty is skipped.
    for (auto& card : _cards)
        if (engine::SceneObject* object = card.Get())
            object->Destroy();
    _cards.clear();

    if (auto* text = _starsTotal.Get())
        text->SetText(fmt::format("{} / {}", model.StarsTotal(), 3 * model.LevelCount()));
    if (auto* text = _coinsTotal.Get())
        text->SetText(fmt::format("{}", model.Coins));

    engine::ui::RectTransform* board = _board.Get();
    // The old cards are gone and the totals written by now, so an empty collection still leaves a
    // consistent map.
    if (!board || !_chapter || !_tile || model.Chapters.empty())
        return;
    const engine::Vec2 size = board->Size();
    const int chapters = int(model.Chapters.size());
    // Side by side when the board is wider than tall, else one above the other.
    const bool across = size.x >= size.y;
    const int cardColumns = across ? chapters : 1, cardRows = across ? 1 : chapters;
    engine::Scene& scene = GetSceneObject().GetScene();

    std::vector<engine::SceneObject*> cards;
    for (int c = 0; c < chapters; ++c) {
        const LevelMapModel::Chapter& chapter = model.Chapters[size_t(c)];
        engine::SceneObject& card = scene.Instantiate(*_chapter, std::nullopt, std::nullopt, &board->GetTransform());
        card.SetName(chapter.Name);
        _cards.emplace_back(&card);
        cards.push_back(&card);
        if (auto* rect = card.GetBehaviour<engine::ui::RectTransform>())
            PlaceInCell(*rect, across ? c : 0, across ? 0 : c, cardColumns, cardRows, Gap * 2);
        if (auto* image = card.GetBehaviour<engine::ui::Image>())
            image->SetColor(chapter.Colour);
        if (auto* title = Find<engine::ui::Text>(card, "Title"))
            title->SetText(fmt::format("<b>{}</b>", chapter.Name));
        int earned = 0;
        // Stars is indexed unchecked here and in AddTile, so each chapter's First to First + Count
        // - 1 must lie within it.
        for (int i = 0; i < chapter.Count; ++i)
            earned += model.Stars[size_t(chapter.First + i)];
        if (auto* stars = Find<engine::ui::Text>(card, "Stars"))
            stars->SetText(fmt::format("<sprite=1> {} / {}", earned, 3 * chapter.Count));
    }

    // One grid for every chapter, so that tiles are the same size everywhere: the card's share
    // of the board less the margins the card keeps around its grid (its layout has not run yet).
    int most = 1;
    for (const auto& chapter : model.Chapters)
        most = std::max(most, chapter.Count);
    // Three cards across a 1200 by 600 board get 1200 / 3 - 28 = 372 by 572 units each, matching
    // the gap given to PlaceInCell.
    engine::Vec2 gridSize(size.x / float(cardColumns) - Gap * 2, size.y / float(cardRows) - Gap * 2);
    // The first card can speak for the rest because they share a blueprint. A stretched grid holds
    // its margins as a negative SizeDelta, so adding it takes them off.
    if (engine::Transform* grid = cards[0]->GetTransform().Find("Grid"))
        if (auto* rect = grid->GetSceneObject().GetBehaviour<engine::ui::RectTransform>())
            gridSize += rect->SizeDelta;
    const int columns = Columns(most, gridSize);
    const int rows = (most + columns - 1) / columns;
    // Takes off the same Gap that PlaceInCell leaves, so this is the tile's visible size.
    const engine::Vec2 tile(gridSize.x / float(columns) - Gap, gridSize.y / float(rows) - Gap);
    for (int c = 0; c < chapters; ++c)
        if (engine::Transform* grid = cards[size_t(c)]->GetTransform().Find("Grid"))
            for (int i = 0; i < model.Chapters[size_t(c)].Count; ++i)
                AddTile(*grid, model, model.Chapters[size_t(c)].First + i, i, columns, rows, tile);
}

// Here level is the number across the whole collection, used for stars, state and name, while
// index is the place within this chapter's grid. A chapter starting at level 10 puts level 12 at
// index 2.
void LevelMapPanel::AddTile(engine::Transform& grid, const LevelMapModel& model, int level, int index, int columns,
                            int rows, engine::Vec2 size)
{
    // The number and the stars scale with the tile, which shrinks on a short wide screen.
    const float unit = std::clamp(std::min(size.x, size.y * 1.2f), 60.0f, 180.0f);
    engine::SceneObject& tile = GetSceneObject().GetScene().Instantiate(*_tile, std::nullopt, std::nullopt, &grid);
    tile.SetName(fmt::format("Level {}", level + 1));
    if (auto* rect = tile.GetBehaviour<engine::ui::RectTransform>())
        PlaceInCell(*rect, index % columns, index / columns, columns, rows, Gap);

    const bool won = level < model.Saved, next = level == model.Saved;
    const int stars = model.Stars[size_t(level)];
    if (auto* image = tile.GetBehaviour<engine::ui::Image>())
        image->SetColor(won ? WonTile : next ? NextTile : LockedTile);
    if (auto* label = Find<engine::ui::Text>(tile, "Label")) {
        label->SetText(fmt::format("<b>{}</b>", level + 1));
        // A won tile's number is smaller and raised to make room for the stars.
        label->SetFontSize(unit * (won ? 0.36f : 0.42f));
        if (auto* rect = label->GetSceneObject().GetBehaviour<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({0, won ? unit * 0.12f : 0.0f});
        label->SetColor(won ? DarkLabel : next ? engine::Color::White() : LockedLabel);
    }
    for (int s = 0; s < 3; ++s)
        if (engine::Transform* star = tile.GetTransform().Find(fmt::format("Star{}", s))) {
            star->GetSceneObject().SetActive(won);
            if (auto* rect = star->GetSceneObject().GetBehaviour<engine::ui::RectTransform>()) {
                // The middle star is larger and higher than its neighbours: at unit 100 it is 24
                // wide at height 9, the others 21 at height 7, 23 to either side.
                const float side = unit * (s == 1 ? 0.24f : 0.21f);
                rect->SizeDelta = {side, side};
                rect->SetAnchoredPosition({float(s - 1) * unit * 0.23f, unit * (s == 1 ? 0.09f : 0.07f)});
            }
            // Filled from the left: 2 stars give two full ones and an empty third.
            if (auto* image = star->GetSceneObject().GetBehaviour<engine::ui::Image>())
                image->SetSprite(s < stars ? "star" : "star_empty");
        }
    auto* button = tile.GetBehaviour<engine::ui::Button>();
    if (!button)
        return;
    button->SetInteractable(won || next);
    if (!won && !next)
        return;
    // Captures copies instead of the panel or model, as the click comes long after Show returns.
    // The world is looked up at the click, and nothing happens if it is gone.
    button->AddListener([world = _world, level, next] {
        if (ecs::World* w = world.Get()) {
            w->Get<SoundRequest>(w->NewEntity()).Name = "click";
            // The next tile asks for Saved, as PlayLevelButton does, and a won tile for its own
            // number.
            w->Get<PlayLevelRequest>(w->NewEntity()).Level = next ? PlayLevelRequest::Saved : level;
        }
    });
}

} // namespace Modules::Velmora::UI
