#pragma once

#include "engine/core/Ref.h"
#include "ui/core/AScreenSwitcher.h"

namespace engine {
class SceneObject;
template <class T> class SchemaBuilder;
}

namespace UICoreECS {

// Activates (show) or deactivates (hide) an object, then hands over.
class ActiveSwitcher : public AScreenSwitcher {
public:
    void Show(int current) override;
    void Hide(int current) override;

    static void Describe(engine::SchemaBuilder<ActiveSwitcher>& s);

private:
    engine::Ref<engine::SceneObject> _screen;
};

} // namespace UICoreECS
