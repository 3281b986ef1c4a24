#pragma once

#include "engine/core/Ref.h"
#include "engine/content/Schema.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/core/AUIEntity.h"

namespace Modules::CoreGame::UI {

// The vibration switch of the settings panel. Its toggle is on while vibration is OFF. The
// stored choice ("VibroOn") reaches the vibration controller on this button's first frame.
class VibroButton : public UICoreECS::AUIEntity {
public:
    void OnCreated() override;
    void OnFirstFrame() override;
    void Init(ecs::World&, ecs::Entity) override {}

    void Restart(bool isOn);

    static void Describe(engine::SchemaBuilder<VibroButton>& s);

    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Text> _stateLabel; // optional: "ON" / "OFF" for vibration

private:
    void ShowState();
};

} // namespace Modules::CoreGame::UI
