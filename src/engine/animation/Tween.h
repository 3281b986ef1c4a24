#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Tweens;

// Easing curves: f(0) = 0, f(1) = 1; Back and Elastic overshoot on the way.
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
float Evaluate(Ease ease, float t);

// Restart: every loop starts over from the start value. Yoyo: every other loop plays
// backwards. Incremental: every loop continues from where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Scaled follows Time::deltaTime (pauses with timeScale 0); Unscaled follows real time.
enum class TimeMode : uint8_t { Scaled, Unscaled };

// Fast: the shortest turn to the target orientation (quaternions). FullRotation:
// the Euler angles themselves are interpolated, so (0, 360, 0) from (0, 0, 0) is a
// whole turn and targets beyond 360 degrees spin further.
enum class RotateMode : uint8_t { Fast, FullRotation };

// Linear: straight segments between waypoints. Smooth: a curve through every waypoint.
enum class PathType : uint8_t { Linear, Smooth };

// Handle to one tween. Cheap to copy; reads as inactive once the tween has completed,
// been killed, or lost its target. Setters return the handle so that calls chain:
//   tweens.Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Setters on an inactive handle do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    void Pause();
    void Play();
    // Stops the tween. complete = true first jumps to its end value, without callbacks.
    void Kill(bool complete = false);
    // Jumps to the end value and stops; callbacks run only when withCallbacks is set.
    void Complete(bool withCallbacks = false);

    // Length of one loop in seconds (0 for an inactive handle).
    float Duration() const;
    // Seconds played so far, delay excluded, across loops.
    float Elapsed() const;
    int CompletedLoops() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // count = -1 loops forever; 0 and 1 both mean one play.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetTimeMode(TimeMode mode);
    // Links the tween to an object for Kill/Complete/IsTweening and ends it silently
    // when that object dies (transform tweens are linked to their transform already).
    TweenHandle& SetTarget(const Object& target);
    // Paths only: turn the transform to face along the path (+y up).
    TweenHandle& SetOrientToPath(bool orient = true);
    TweenHandle& OnComplete(std::function<void()> callback);
    // After every loop, the last one included.
    TweenHandle& OnStepComplete(std::function<void()> callback);
    // Paths only: index of the point reached, where 0 is the start (the position the
    // transform had when the tween started) and i >= 1 is waypoints[i - 1].
    TweenHandle& OnWaypointChange(std::function<void(int waypointIndex)> callback);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b)
    {
        return a._owner == b._owner && a._index == b._index && a._generation == b._generation;
    }

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, std::shared_ptr<LifeToken> ownerAlive, uint32_t index, uint32_t generation)
        : _owner(owner), _ownerAlive(std::move(ownerAlive)), _index(index), _generation(generation) {}
    Tweens* Owner() const { return _ownerAlive && _ownerAlive->Alive ? _owner : nullptr; }

    Tweens* _owner = nullptr;
    std::shared_ptr<LifeToken> _ownerAlive;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

} // namespace engine
