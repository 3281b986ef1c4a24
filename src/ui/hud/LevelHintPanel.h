#pragma once

#include "engine/core/Ref.h"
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
class LevelHintPanel : public UICoreECS::AUIEntity {
public:
    engine::Ref<engine::SceneObject> Bubble; // shown and hidden as a whole
    engine::Ref<engine::ui::Text> Label;

    void Init(ecs::World& world, ecs::Entity screen) override;
    void Show(const std::string& text);
    void Hide();
    bool Shown() const { return _shown; }

    static void Describe(engine::SchemaBuilder<LevelHintPanel>& s);

private:
    bool _shown = false;
};

} // namespace Modules::Velmora::UI
