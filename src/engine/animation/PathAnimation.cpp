/*
 * Turns the authored path settings into one tween when the behaviour is created, and keeps its
 * handle for later play, pause and kill. Without an engine or tween service it logs a warning and
 * the handle stays empty.
 */
#include "engine/animation/PathAnimation.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/animation/Tweens.h"

namespace engine {

// The argument only selects the overload; its value is not read. A new Ease needs a row here as
// well as a case in Evaluate.
EnumNames<Ease> DescribeEnum(Ease)
{
    return {{Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
            {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
            {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
            {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
            {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},
            {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
            {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
            {Ease::InOutCirc, "InOutCirc"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
            {Ease::InOutBack, "InOutBack"}, {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
            {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
            {Ease::InOutBounce, "InOutBounce"}};
}

void PathAnimation::OnCreated()
{
    Tweens* tweens = GetSceneObject().GetScene().HasEngine() ? GetEngine().TryService<Tweens>() : nullptr;
    if (!tweens) {
        Log::Warningf("'{}': PathAnimation without a tween service does nothing", GetSceneObject().Name());
        return;
    }
    // The setters chain on the handle that Path returns, and the result is copied into _tween
    // before that temporary ends. The last argument is the inverse of World, because Path takes a
    // flag for local positions.
    _tween = tweens->Path(GetTransform(), Waypoints, Duration, Type, !World)
                 .SetEase(Easing)
                 .SetLoops(Loops, Loop)
                 .SetDelay(Delay)
                 .SetOrientToPath(OrientToPath);
    // The tween starts out playing, so without AutoPlay it is paused at once and waits for Play().
    if (!AutoPlay)
        _tween.Pause();
}

// Kills without completing, so the transform stays where the path had brought it.
void PathAnimation::OnDestroyed() { _tween.Kill(); }

} // namespace engine
