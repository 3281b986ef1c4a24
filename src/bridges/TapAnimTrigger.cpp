/*
 * Fires an animator trigger on a press, with the animator settled beforehand in OnCreated.
 */
#include "bridges/TapAnimTrigger.h"

#include "engine/platform/Log.h"

namespace Modules::Utils {

void TapAnimTrigger::Describe(engine::SchemaBuilder<TapAnimTrigger>& s)
{
    s.Field("_triggerKey", &TapAnimTrigger::_triggerKey).Field("_animator", &TapAnimTrigger::_animator);
}

void TapAnimTrigger::OnCreated()
{
    if (_animator)
        return;
    // The warning follows even when the search succeeds, because it reports the unset field.
    _animator = GetSceneObject().GetBehaviourInChildren<engine::Animator>();
    engine::Log::Warningf("Animator not set ({} on '{}')", TypeName(), GetSceneObject().Name());
}

void TapAnimTrigger::OnPointerDown(const engine::PointerEventData&)
{
    // Without an animator to resolve, the press does nothing.
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(_triggerKey);
}

} // namespace Modules::Utils
