#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/content/Schema.h"
#include "engine/animation/Tween.h"

#include <vector>

namespace engine {

inline EnumNames<PathType> DescribeEnum(PathType)
{
    return {{PathType::Linear, "Linear"}, {PathType::Smooth, "Smooth"}};
}
inline EnumNames<LoopType> DescribeEnum(LoopType)
{
    return {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}};
}
EnumNames<Ease> DescribeEnum(Ease);

// An authored path follow on its object's transform: from where the object stands through
// the waypoints, in Duration seconds. The tween is made when the object is created and
// plays at once with AutoPlay, else when Play() is first called. Waypoints are local
// positions (relative to the parent, like every other position in a blueprint) unless
// World is set. Destroying the behaviour kills the tween.
class PathAnimation : public Behaviour {
public:
    std::vector<Vec3> Waypoints;
    float Duration = 1;
    PathType Type = PathType::Linear;
    Ease Easing = Ease::Linear;
    int Loops = 1; // -1 forever
    LoopType Loop = LoopType::Restart;
    float Delay = 0;
    bool AutoPlay = true;
    bool World = false;
    bool OrientToPath = false;

    static void Describe(SchemaBuilder<PathAnimation>& s)
    {
        s.Field("Waypoints", &PathAnimation::Waypoints).Field("Duration", &PathAnimation::Duration).Min(0)
            .Field("Type", &PathAnimation::Type).Field("Easing", &PathAnimation::Easing)
            .Field("Loops", &PathAnimation::Loops).Min(-1).Field("Loop", &PathAnimation::Loop)
            .Field("Delay", &PathAnimation::Delay).Min(0).Field("AutoPlay", &PathAnimation::AutoPlay)
            .Field("World", &PathAnimation::World).Field("OrientToPath", &PathAnimation::OrientToPath);
    }

    // The path's tween (waypoint callbacks, pause, play); inactive once it has ended.
    TweenHandle& Tween() { return _tween; }
    void Play() { _tween.Play(); }
    void Pause() { _tween.Pause(); }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    TweenHandle _tween;
};

} // namespace engine
