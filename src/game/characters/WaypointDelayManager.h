#pragma once

#include "engine/core/Behaviour.h"
#include "engine/content/Schema.h"
#include "engine/animation/Tween.h"
#include "root/components/EngineRefs.h"

#include <vector>

namespace engine {
class Routine;
}

namespace Modules::Velmora {

struct WaypointsDelay {
    int WaypointID = 0; // index of the waypoint on the path (0 is where the walk starts)
    float Delay = 0;    // seconds to stand still there

    static void Describe(engine::SchemaBuilder<WaypointsDelay>& s)
    {
        s.Field("WaypointID", &WaypointsDelay::WaypointID).Min(0).Field("Delay", &WaypointsDelay::Delay).Min(0);
    }
};

// Holds a walking character still for a while at chosen waypoints of the path animation on
// its object. Several entries for one waypoint wait side by side: the walk resumes when the
// shortest ends.
class WaypointDelayManager : public engine::Behaviour {
public:
    std::vector<WaypointsDelay> WaypointsDelays;

    static void Describe(engine::SchemaBuilder<WaypointDelayManager>& s);

    void OnFirstFrame() override;
    void OnWaypointChange(int waypointIndex);

private:
    engine::Routine DoDelay(float delay);

    engine::TweenHandle _tween;
    AnimatorRef _animator;
};

} // namespace Modules::Velmora
