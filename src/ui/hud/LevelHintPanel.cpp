#include "ui/hud/LevelHintPanel.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"

namespace Modules::Velmora::UI {

void LevelHintPanel::Describe(engine::SchemaBuilder<LevelHintPanel>& s)
{
    s.Field("_bubble", &LevelHintPanel::_bubble).Field("_text", &LevelHintPanel::_text);
}

void LevelHintPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<LevelHintPanelComponent>(screen).View = this;
    _shown = true; // so that Hide() hides whatever was authored
    Hide();
}

void LevelHintPanel::Show(const std::string& text)
{
    if (engine::ui::Text* label = _text.Get(); label && label->GetText() != text)
        label->SetText(text);
    if (_shown)
        return;
    _shown = true;
    if (engine::SceneObject* bubble = _bubble.Get())
        bubble->SetActive(true);
}

void LevelHintPanel::Hide()
{
    if (!_shown)
        return;
    _shown = false;
    if (engine::SceneObject* bubble = _bubble.Get())
        bubble->SetActive(false);
}

} // namespace Modules::Velmora::UI
