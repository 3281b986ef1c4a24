#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"
#include "ui/core/AScreenSwitcher.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Enables (show) or disables (hide) a canvas's input raycaster, then hands over.
class RaycasterSwitcher : public AScreenSwitcher {
public:
    void Show(int current) override;
    void Hide(int current) override;

    static void Describe(engine::SchemaBuilder<RaycasterSwitcher>& s);

private:
    engine::Ref<engine::ui::GraphicRaycaster> _raycaster;
};

} // namespace UICoreECS
