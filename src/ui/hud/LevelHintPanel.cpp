/*
 * Shows a hint bubble and works out where it goes. Show may be called every frame: it compares the
 * text and the screen size with what it last handled, and calls Place when either has changed.
 * Place measures in screen pixels, converts to canvas units, and either fits the bubble between
 * the bar's end pieces or returns it to its authored place.
 */
#include "ui/hud/LevelHintPanel.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Modules::Velmora::UI {

void LevelHintPanel::Describe(engine::SchemaBuilder<LevelHintPanel>& s)
{
    s.Field("Bubble", &LevelHintPanel::Bubble)
        .Field("Label", &LevelHintPanel::Label)
        .Field("RowLeft", &LevelHintPanel::RowLeft)
        .Field("RowRight", &LevelHintPanel::RowRight)
        .Field("RowGap", &LevelHintPanel::RowGap).Min(0)
        .Field("MinRowScale", &LevelHintPanel::MinRowScale).Range(0.1f, 1);
}

void LevelHintPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<LevelHintPanelComponent>(screen).View = this;
    _shown = true; // so that Hide() hides whatever was authored
    Hide();
}

void LevelHintPanel::Show(const std::string& text)
{
    if (engine::ui::Text* label = Label.Get(); label && label->GetText() != text) {
        label->SetText(text);
        // The width follows the text, so forgetting the last size makes the check below place the
        // bubble again.
        _placedFor = {};
    }
    if (!_shown) {
        _shown = true;
        if (engine::SceneObject* bubble = Bubble.Get())
            bubble->SetActive(true);
    }
    // Again whenever the window changes shape (shown every frame of the round: the screen's
    // size is cheap to read, a rectangle's place is not).
    if (engine::SceneObject* bubble = Bubble.Get(); bubble && bubble->GetTransform().Parent()) {
        const engine::Vec2 size = engine::ui::Canvas::ScreenSize(bubble->GetScene());
        if (size != _placedFor) {
            _placedFor = size;
            Place();
        }
    }
}

void LevelHintPanel::Place()
{
    engine::SceneObject* bubble = Bubble.Get();
    auto* rect = bubble ? bubble->GetBehaviour<engine::ui::RectTransform>() : nullptr;
    engine::Transform* parentTransform = bubble ? bubble->GetTransform().Parent() : nullptr;
    if (!rect || !parentTransform || !RowLeft.Get() || !RowRight.Get())
        return;
    // Taken once, before the first change: read again later, these would hold an already narrowed
    // width or a place in the bar.
    if (!_homeKnown) {
        _home = rect->AnchoredPosition();
        _homeWidth = rect->SizeDelta.x;
        _homeKnown = true;
    }
    // As wide as its text needs, never wider than authored.
    if (engine::ui::Text* label = Label.Get())
        rect->SizeDelta.x = std::min(_homeWidth, label->PreferredSize().x + 2 * TextPadding);
    const engine::ui::Rect left = engine::ui::RectTransform::ScreenRectOf(*RowLeft.Get());
    const engine::ui::Rect right = engine::ui::RectTransform::ScreenRectOf(*RowRight.Get());
    const engine::ui::Rect parent = engine::ui::RectTransform::ScreenRectOf(parentTransform->GetSceneObject());
    const engine::Vec2 size = rect->Size();
    // A scale left from an earlier placement would distort the pixels per unit measured next.
    bubble->GetTransform().SetLocalScale(engine::Vec3(1));
    const float pixelsPerUnit = size.x > 0 ? rect->ScreenRect().Size.x / size.x : 0;
    // With the gap running from 400 to 1400 px at 2 px per unit, the room is 500 - 48 = 452 units.
    // A bubble 600 wide then gets scale 0.75 and fits; one 700 wide gets 0.65, under the default
    // MinRowScale, and goes home.
    const float room = (right.Min.x - left.Max().x) / std::max(pixelsPerUnit, 1e-6f) - 2 * RowGap;
    const float scale = std::min(1.0f, room / std::max(size.x, 1.0f));
    // Overlapping end pieces make the room negative and end up here too. The scale is already back
    // at 1, so the bubble shows at full size.
    if (pixelsPerUnit <= 0 || scale < MinRowScale) {
        rect->SetAnchoredPosition(_home);
        return;
    }
    // Anchored at the parent's top centre by its own top centre: centred in the gap, and
    // level with the bar's end pieces.
    bubble->GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1));
    const float x = (left.Max().x + right.Min.x) / 2 - parent.Centre().x;
    // Half the scaled height above the bar's centre, measured from the parent's top: centre 1000,
    // half height 75 and top 1080 give -5 px.
    const float top = left.Centre().y + size.y * scale * pixelsPerUnit / 2 - parent.Max().y;
    rect->SetAnchoredPosition(engine::Vec2{x, top} / pixelsPerUnit);
}

void LevelHintPanel::Hide()
{
    if (!_shown)
        return;
    _shown = false;
    if (engine::SceneObject* bubble = Bubble.Get())
        bubble->SetActive(false);
}

} // namespace Modules::Velmora::UI
