#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/ui/Button.h"

namespace UICoreECS {

// Opens or closes a panel of a screen (the settings panel) on click: sets the panel's
// object active to _active.
class PanelSwitchButton : public engine::Behaviour {
public:
    void OnCreated() override;

    static void Describe(engine::SchemaBuilder<PanelSwitchButton>& s);

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _panel;
    bool _active = true;
};

} // namespace UICoreECS
