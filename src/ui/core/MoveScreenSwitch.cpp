/*
 * Slides a screen between two points as one timed step of a switcher chain. The step takes the
 * chain's lock, moves the screen a little each frame, lands it exactly on the target, releases the
 * lock and hands over to the next switcher.
 */
#include "ui/core/MoveScreenSwitch.h"

#include "engine/core/Engine.h"
#include "engine/content/Schema.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace UICoreECS {

namespace {

// Where a point stands now; UI points are laid out first so that a screen created this frame
// reads its real places.
bool PointPosition(const engine::Ref<engine::Transform>& point, engine::Vec3& out)
{
    engine::Transform* t = point.Get();
    if (!t)
        return false;
    if (auto* rect = t->GetSceneObject().GetBehaviour<engine::ui::RectTransform>())
        rect->Sync();
    out = t->Position();
    return true;
}

} // namespace

void MoveScreenSwitch::Describe(engine::SchemaBuilder<MoveScreenSwitch>& s)
{
    s.Field("_hidepoint", &MoveScreenSwitch::_hidepoint)
        .Field("_showPoint", &MoveScreenSwitch::_showPoint)
        .Field("_screenTransform", &MoveScreenSwitch::_screenTransform)
        .Field("_transitionTime", &MoveScreenSwitch::_transitionTime).Min(0);
}

engine::Routine MoveScreenSwitch::Step(bool showing)
{
    LockChain();
    const engine::Time& time = GetEngine().GetTime();
    const float startTime = time.time;
    const auto& from = showing ? _hidepoint : _showPoint;
    const auto& to = showing ? _showPoint : _hidepoint;
    engine::Vec3 start{0}, end{0};
    // The start is read once, while the end is read again each frame, so a target that moves is
    // still met.
    const bool haveStart = PointPosition(from, start);
    // A time of 0 skips the loop, and with it the division, and goes straight to the end. With 2
    // seconds, 0.5 elapsed gives a quarter of the way.
    for (float elapsed = 0; elapsed < _transitionTime; elapsed = time.time - startTime) {
        engine::Transform* screen = _screenTransform.Get();
        if (screen && haveStart && PointPosition(to, end))
            screen->SetPosition(glm::mix(start, end, elapsed / _transitionTime));
        co_await engine::WaitFrame{};
    }
    if (engine::Transform* screen = _screenTransform.Get(); screen && PointPosition(to, end))
        screen->SetPosition(end);
    // Released before the hand-over, because a following timed step takes the lock as it starts.
    UnlockChain();
    Next(showing);
}

} // namespace UICoreECS
