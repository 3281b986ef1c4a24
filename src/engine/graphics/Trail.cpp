/*
 * Samples the object's position as it moves and rebuilds the LineRenderer's points from those
 * samples after each update. OnFirstFrame empties the line and switches it to world space, which
 * the stored positions rely on.
 */
#include "engine/graphics/Trail.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/LineRenderer.h"

namespace engine {

LineRenderer* Trail::Line()
{
    return GetSceneObject().GetBehaviour<LineRenderer>();
}

void Trail::OnFirstFrame()
{
    if (LineRenderer* line = Line()) {
        line->UseWorldSpace = true;
        line->SetPositionCount(0);
    }
}

void Trail::OnAfterUpdate()
{
    LineRenderer* line = Line();
    if (!line)
        return;
    const float now = GetEngine().GetTime().time;
    const Vec3 here = GetTransform().Position();
    // Newest first; a new sample only when the object has moved a little.
    if (_count == 0 || glm::distance(_samples[0].Position, here) > 0.05f) {
        // Copies from the tail so nothing is overwritten before it moves; with 12 held, i starts
        // at 11 and the oldest drops out.
        for (int i = std::min(_count, MaxPoints - 1); i > 0; --i)
            _samples[static_cast<size_t>(i)] = _samples[static_cast<size_t>(i - 1)];
        _samples[0] = {here, now};
        _count = std::min(_count + 1, MaxPoints);
    }
    // The newest sample never expires, so a still object settles at a count of 1.
    while (_count > 1 && now - _samples[static_cast<size_t>(_count - 1)].Time > Duration)
        --_count;
    const bool moving = _count > 1;
    line->SetEnabled(moving);
    if (!moving) {
        line->SetPositionCount(0);
        return;
    }
    // Point 0 is the current position, as the newest sample may lag by up to 0.05 units.
    line->SetPositionCount(_count + 1);
    line->SetPosition(0, here);
    for (int i = 0; i < _count; ++i)
        line->SetPosition(i + 1, _samples[static_cast<size_t>(i)].Position);
}

} // namespace engine
