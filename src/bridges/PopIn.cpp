/*
 * Plays an arrival by advancing one clock on unscaled time and posing scale and alpha from it.
 * Rest scale and alpha are captured once and every pose is computed from them, so repeated
 * arrivals do not drift. Coming into view rewinds the clock; once it has passed the end, nothing
 * more is written.
 */
#include "bridges/PopIn.h"

#include "engine/animation/Tween.h"
#include "engine/audio/SoundBoard.h"
#include "engine/content/Schema.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Modules::Utils {

void PopIn::Describe(engine::SchemaBuilder<PopIn>& s)
{
    s.Field("From", &PopIn::From).Min(0)
        .Field("Delay", &PopIn::Delay).Min(0)
        .Field("Duration", &PopIn::Duration).Positive()
        .Field("FadeIn", &PopIn::FadeIn)
        .Field("FadeOut", &PopIn::FadeOut).Min(0)
        .Field("Sound", &PopIn::Sound)
        .Field("SoundPitch", &PopIn::SoundPitch).Positive();
}

void PopIn::OnFirstFrame()
{
    // OnAfterUpdate may have run this already; a second capture could take a scale shrunk by Pose
    // as the rest scale.
    if (_ready)
        return;
    _ready = true;
    _restScale = GetTransform().LocalScale();
    _canvas = GetSceneObject().GetBehaviourInParent<engine::ui::Canvas>();
    _graphic = GetSceneObject().GetBehaviour<engine::ui::Graphic>();
    if (engine::ui::Graphic* graphic = _graphic.Get())
        _restAlpha = graphic->Alpha();
}

// Switched on again: arrive anew once in view.
void PopIn::OnEnabled() { _shown = false; }

void PopIn::OnAfterUpdate()
{
    if (!_ready)
        OnFirstFrame();
    const engine::ui::Canvas* canvas = _canvas.Get();
    const bool shown = !canvas || canvas->IsActiveAndEnabled();
    if (shown && !_shown)
        _clock = -Delay - GetEngine().GetTime().unscaledDeltaTime; // the first pose below is t = -Delay
    _shown = shown;
    if (!shown || !Arriving())
        return;
    // The sound belongs to the one step that goes from below zero to zero or above, so it waits
    // out Delay.
    const float before = _clock;
    _clock += GetEngine().GetTime().unscaledDeltaTime;
    if (before < 0 && _clock >= 0 && !Sound.empty())
        if (auto* sounds = GetEngine().TryService<engine::SoundBoard>())
            sounds->Play(Sound, 1, SoundPitch);
    Pose(_clock);
}

void PopIn::Pose(float t)
{
    const float u = std::clamp(t / Duration, 0.0f, 1.0f);
    const float grow = t < 0 ? 0.0f : engine::Evaluate(engine::Ease::OutBack, u);
    // OutBack passes 1 on its way: with From 0.3, a grow of 1.1 gives 0.3 + 0.7 * 1.1 = 1.07 times
    // the rest scale.
    GetTransform().SetLocalScale(_restScale * (From + (1 - From) * grow));
    engine::ui::Graphic* graphic = _graphic.Get();
    if (!graphic || (!FadeIn && FadeOut <= 0))
        return;
    // Doubling u brings full alpha at half of Duration: u = 0.25 gives 0.5.
    float alpha = FadeIn ? std::clamp(t < 0 ? 0.0f : u * 2, 0.0f, 1.0f) : 1.0f;
    if (FadeOut > 0 && t > Duration)
        alpha *= 1 - std::clamp((t - Duration) / FadeOut, 0.0f, 1.0f);
    graphic->SetAlpha(_restAlpha * alpha);
}

} // namespace Modules::Utils
