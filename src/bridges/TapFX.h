#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"
#include "engine/ui/PointerHandler.h"

#include <memory>

namespace engine {
class Blueprint;
}

namespace Modules::Utils {

// On a press on its element: casts a ray from the main camera through the pointer against
// the default ray layers and builds Effect where it hits.
class TapFX : public engine::Behaviour, public engine::PointerHandler {
public:
    std::shared_ptr<const engine::Blueprint> Effect;

    void OnPointerDown(const engine::PointerEventData& eventData) override;

    static void Describe(engine::SchemaBuilder<TapFX>& s);
};

} // namespace Modules::Utils
