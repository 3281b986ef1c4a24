#pragma once

#include "engine/content/Schema.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Modules::Velmora::UI {

// The "Graphics" switch of the settings panel: on (red, "LOW") for the low drawing quality,
// off (green, "HIGH") for high. A change applies at once and is saved in the preferences.
class GraphicsQualityRow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::Text> _stateLabel; // optional: "HIGH" / "LOW"

    void OnCreated() override;

    static void Describe(engine::SchemaBuilder<GraphicsQualityRow>& s);

private:
    void Apply(bool low);
    void ShowState();
};

} // namespace Modules::Velmora::UI
