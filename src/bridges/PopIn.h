#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
template <class T> class SchemaBuilder;
namespace ui {
class Canvas;
class Graphic;
} // namespace ui
} // namespace engine

namespace Modules::Utils {

// Makes its element arrive: each time it comes into view (its object is switched on, or the
// canvas it sits on is), it grows from From times its authored scale to that scale with an
// overshoot, after Delay seconds, optionally fading its graphic in and playing Sound as it
// starts. With FadeOut its graphic then fades away over that many seconds (a flash). Runs on real time, so a slowed or frozen game does not hold the screens back.
// Between arrivals it leaves the scale alone (a pressed button may tween it).
class PopIn : public engine::Behaviour {
public:
    float From = 0.3f;
    float Delay = 0;
    float Duration = 0.35f;
    bool FadeIn = false;
    float FadeOut = 0;
    std::string Sound;
    float SoundPitch = 1;

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnAfterUpdate() override;

    // True while the element is still on its way in.
    bool Arriving() const { return _clock < Duration + FadeOut; }

    static void Describe(engine::SchemaBuilder<PopIn>& s);

private:
    void Pose(float t);

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Graphic> _graphic;
    engine::Vec3 _restScale{1};
    float _restAlpha = 1;
    bool _ready = false;
    bool _shown = false;
    float _clock = 1e9f; // seconds since the arrival began, delay included as negative time
};

} // namespace Modules::Utils
