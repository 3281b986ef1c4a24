/*
 * Pauses the path tween and the walk animation at the listed waypoints. OnFirstFrame hooks into
 * the tween's waypoint changes, and each matching entry starts a DoDelay routine; without a path
 * animation nothing is hooked up.
 */
#include "game/characters/WaypointDelayManager.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/animation/PathAnimation.h"
#include "engine/core/Routine.h"

namespace Modules::Velmora {

void WaypointDelayManager::Describe(engine::SchemaBuilder<WaypointDelayManager>& s)
{
    s.Field("WaypointsDelays", &WaypointDelayManager::WaypointsDelays);
}

void WaypointDelayManager::OnFirstFrame()
{
    auto* path = GetSceneObject().GetBehaviour<engine::PathAnimation>();
    if (!path)
        return;
    _tween = path->Tween();
    // The callback holds a Ref instead of a bare pointer, so a waypoint reached after this
    // behaviour is gone does nothing.
    _tween.OnWaypointChange([self = engine::Ref<WaypointDelayManager>(this)](int index) {
        if (WaypointDelayManager* manager = self.Get())
            manager->OnWaypointChange(index);
    });
    _animator = GetSceneObject().GetBehaviour<engine::Animator>();
}

void WaypointDelayManager::OnWaypointChange(int waypointIndex)
{
    engine::Log::Debugf("waypoint {}", waypointIndex);
    for (const WaypointsDelay& entry : WaypointsDelays)
        if (entry.WaypointID == waypointIndex)
            StartRoutine(DoDelay(entry.Delay));
}

engine::Routine WaypointDelayManager::DoDelay(float delay)
{
    _tween.Pause();
    if (engine::Animator* animator = _animator.Get())
        animator->SetFloat("WalkSpeed", 0);
    co_await engine::WaitSeconds{delay};
    // The animator is fetched again because it may have gone during the wait. Walking resumes at a
    // fixed 0.5, whatever the value was before the stop.
    if (engine::Animator* animator = _animator.Get())
        animator->SetFloat("WalkSpeed", 0.5f);
    _tween.Play();
}

} // namespace Modules::Velmora
