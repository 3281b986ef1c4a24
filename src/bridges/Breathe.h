#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {
template <class T> class SchemaBuilder;
}

namespace Modules::Utils {

// A prompt that breathes: its scale swings gently around its authored scale, Amount either
// way, Period seconds per breath, on real time. Draws the eye without moving the layout.
class Breathe : public engine::Behaviour {
public:
    float Amount = 0.04f;
    float Period = 1.6f;

    void OnFirstFrame() override;
    void OnAfterUpdate() override;

    static void Describe(engine::SchemaBuilder<Breathe>& s);

private:
    engine::Vec3 _restScale{1};
    float _phase = 0;
};

} // namespace Modules::Utils
