/*
 * Answers a press by handing the object's transform and the authored punch settings to the
 * engine's tween service; without that service a press only logs a warning.
 */
#include "bridges/TapPunchScale.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/animation/Tweens.h"

namespace Modules::Utils {

void TapPunchScale::Describe(engine::SchemaBuilder<TapPunchScale>& s)
{
    s.Field("_punch", &TapPunchScale::_punch)
        .Field("_duration", &TapPunchScale::_duration).Min(0)
        .Field("_vibrato", &TapPunchScale::_vibrato).Range(0, 100)
        .Field("_elasticity", &TapPunchScale::_elasticity).Range(0, 1);
}

void TapPunchScale::OnPointerDown(const engine::PointerEventData&)
{
    auto* tweens = GetEngine().TryService<engine::Tweens>();
    if (!tweens) {
        engine::Log::Warningf("TapPunchScale on '{}': no tween engine", GetSceneObject().Name());
        return;
    }
    // Finishing first lets a quick second press punch from the settled scale, not from one caught
    // mid-punch.
    tweens->Complete(GetTransform());
    tweens->PunchScale(GetTransform(), _punch, _duration, _vibrato, _elasticity);
}

} // namespace Modules::Utils
