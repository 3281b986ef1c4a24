#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"
#include "engine/ui/PointerHandler.h"

namespace Modules::Utils {

// On a press on its element: finishes any tween still running on its transform (at its end
// value, without callbacks), then punches the transform's scale.
class TapPunchScale : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEventData& eventData) override;

    static void Describe(engine::SchemaBuilder<TapPunchScale>& s);

private:
    engine::Vec3 _punch{1, 1, 1};
    float _duration = 0.33f;
    int _vibrato = 10;
    float _elasticity = 1;
};

} // namespace Modules::Utils
