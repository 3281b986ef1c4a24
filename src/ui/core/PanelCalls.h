#pragma once

#include "engine/content/AuthoredCall.h"
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Content's calls for a panel that opens over a screen (the settings panel): "onShow" when
// its object comes into the scene's active hierarchy, "onHide" when it leaves it, whether
// the panel was closed or its whole screen went.
class PanelCalls : public engine::Behaviour {
public:
    void OnEnabled() override { engine::Invoke(_onShowCalls); }
    void OnDisabled() override { engine::Invoke(_onHideCalls); }

    static void Describe(engine::SchemaBuilder<PanelCalls>& s);

private:
    std::vector<engine::AuthoredCall> _onShowCalls, _onHideCalls;
};

} // namespace UICoreECS
