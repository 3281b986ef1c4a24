/*
 * Scales the object each frame by a sine of a wrapped phase, always from the scale saved on the
 * first frame, so the swings don't accumulate.
 */
#include "bridges/Breathe.h"

#include "engine/content/Schema.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Modules::Utils {

void Breathe::Describe(engine::SchemaBuilder<Breathe>& s)
{
    s.Field("Amount", &Breathe::Amount).Range(0, 0.5).Field("Period", &Breathe::Period).Positive();
}

void Breathe::OnFirstFrame() { _restScale = GetTransform().LocalScale(); }

void Breathe::OnAfterUpdate()
{
    _phase = std::fmod(_phase + GetEngine().GetTime().unscaledDeltaTime / Period, 1.0f);
    // With Amount 0.04, phase 0.25 gives 1.04 times the rest scale and 0.75 gives 0.96.
    const float swing = std::sin(_phase * 6.2831853f);
    GetTransform().SetLocalScale(_restScale * (1 + Amount * swing));
}

} // namespace Modules::Utils
