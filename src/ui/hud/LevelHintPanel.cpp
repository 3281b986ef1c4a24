#include "ui/hud/LevelHintPanel.h"

#include "ecs/World.h"
#include "engine/content/Schema.h"
#include "engine/core/SceneObject.h"

namespace Modules::Velmora::UI {

void LevelHintPanel::Describe(engine::SchemaBuilder<LevelHintPanel>& s)
{
    s.Field("Bubble", &LevelHintPanel::Bubble).Field("Label", &LevelHintPanel::Label);
}

void LevelHintPanel::Init(ecs::World& world, ecs::Entity screen)
{
    world.Get<LevelHintPanelComponent>(screen).View = this;
    _shown = true; // so that Hide() hides whatever was authored
    Hide();
}

void LevelHintPanel::Show(const std::string& text)
{
    if (engine::ui::Text* label = Label.Get(); label && label->GetText() != text)
        label->SetText(text);
    if (_shown)
        return;
    _shown = true;
    if (engine::SceneObject* bubble = Bubble.Get())
        bubble->SetActive(true);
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
