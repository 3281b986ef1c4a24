#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

#include <string>

namespace engine {
class SceneObject;
template <class T> class SchemaBuilder;
} // namespace engine

namespace Modules::Velmora::UI {

class LevelHintPanel;

struct LevelHintPanelComponent {
    engine::Ref<LevelHintPanel> View;
};

// The bubble that carries a level's hint about its new mechanic; hidden until a hint is
// shown. Showing the text it already shows changes nothing.
// On a wide screen the level fills the height between the HUD bars, so a bubble under the
// top bar would hide the level's top; there it moves up into the bar, between RowLeft and
// RowRight, when it fits. On a narrow screen it stays where it was authored, above a level
// that is framed by its width and leaves room.
class LevelHintPanel : public UICoreECS::AUIEntity {
public:
    engine::Ref<engine::SceneObject> Bubble; // shown and hidden as a whole
    engine::Ref<engine::ui::Text> Label;
    engine::Ref<engine::SceneObject> RowLeft, RowRight; // the top bar's end pieces
    float RowGap = 24; // canvas units kept free on each side of the bubble in the bar
    // In the bar a long hint may shrink to fit, down to this scale; below it stays under.
    float MinRowScale = 0.7f;
    static constexpr float TextPadding = 36; // canvas units each side of the text

    void Init(ecs::World& world, ecs::Entity screen) override;
    void Show(const std::string& text);
    void Hide();
    bool Shown() const { return _shown; }

    static void Describe(engine::SchemaBuilder<LevelHintPanel>& s);

private:
    void Place();

    bool _shown = false;
    bool _homeKnown = false;
    engine::Vec2 _home{0}; // the authored place, under the bar
    float _homeWidth = 0;
    engine::Vec2 _placedFor{0}; // the screen size the bubble was placed for
};

} // namespace Modules::Velmora::UI
