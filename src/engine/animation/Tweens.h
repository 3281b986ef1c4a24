#pragma once

#include "engine/math/Color.h"
#include "engine/platform/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/core/Ref.h"
#include "engine/animation/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Material;
class Time;
class Transform;

// The tween engine: a module of the Update stage (after frame routines) and a service.
// Tweens are keyed by a target (their Transform, or the object given to SetTarget):
// Kill, Complete, IsTweening, Pause and Play act on every tween of a target, and a
// target that dies ends its tweens silently, without callbacks.
//
// A tween takes its start value when it starts: at its first update once its delay has
// passed (tweens created during an update start at the next one). Default easing is
// OutQuad, except paths and punches, which default to Linear.
//
// Steady state allocates nothing: tweens live in a slot array reused after they end.
class Tweens : public EngineModule {
public:
    explicit Tweens(const Time& time);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // --- transform tweens ---
    TweenHandle Move(Transform& target, Vec3 worldPosition, float duration);
    TweenHandle LocalMove(Transform& target, Vec3 localPosition, float duration);
    // Moves by a world offset from wherever the transform is when the tween starts.
    TweenHandle MoveBy(Transform& target, Vec3 worldOffset, float duration);
    TweenHandle Rotate(Transform& target, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    TweenHandle LocalRotate(Transform& target, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    TweenHandle Scale(Transform& target, Vec3 localScale, float duration);
    TweenHandle Scale(Transform& target, float uniformScale, float duration);
    // Swings the local scale around its start value by up to `punch`, `vibrato` swings
    // in all, each smaller than the last, and ends exactly on the start value.
    // elasticity 1 swings as far below the start as above it; 0 never goes below.
    TweenHandle PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Follows the path from the current position through the waypoints at constant
    // speed. local = the waypoints are local positions (relative to the parent).
    TweenHandle Path(Transform& target, std::vector<Vec3> waypoints, float duration,
        PathType type = PathType::Linear, bool local = false);

    // --- generic tweens (materials, UI alpha, anything with a getter and a setter) ---
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // The material's colour; targeted at the material.
    TweenHandle Colour(Material& material, Color end, float duration);

    // --- by target ---
    // Stops every tween of the target. complete = true first jumps each to its end
    // value, without completion or step callbacks (infinite loops: the end of the
    // current loop). Returns how many tweens were stopped.
    int Kill(const Object& target, bool complete = false);
    // Same as Kill(target, true) unless withCallbacks: then OnStepComplete/OnComplete run.
    int Complete(const Object& target, bool withCallbacks = false);
    // True while the target has a tween (paused ones count unless playingOnly).
    bool IsTweening(const Object& target, bool playingOnly = false) const;
    int Pause(const Object& target);
    int Play(const Object& target);
    // Every tween, without completing or callbacks.
    void KillAll();
    int ActiveCount() const { return _active; }

    // Update stage: advances scaled tweens by deltaTime, unscaled ones by the clock's
    // unscaled delta.
    void Update(float deltaTime) override;
    // Advances every tween; the module calls it, tests may too.
    void Advance(float scaledDelta, float unscaledDelta);

private:
    friend class TweenHandle;
    struct Slot;
    struct Cold;
    enum class Kind : uint8_t;

    uint32_t Allocate(Kind kind, float duration);
    TweenHandle HandleOf(uint32_t index) const;
    TweenHandle ForTransform(Kind kind, Transform& target, Vec4 end, float duration);
    Slot* Resolve(uint32_t index, uint32_t generation);
    const Slot* Resolve(uint32_t index, uint32_t generation) const;
    bool TargetAlive(const Slot& s) const;
    void Start(Slot& s);
    void Apply(Slot& s, float eased, int incrementLoops);
    void Finish(uint32_t index, bool runCallbacks);
    void Free(uint32_t index);
    void Recycle(uint32_t index);
    void FireWaypoints(uint32_t index, int loop, float eased);
    bool FireLoopCallbacks(uint32_t index, int waypointLoop, float eased, int completed);
    void Step(uint32_t index, float delta);
    void Prefetch(const Slot& s);
    static constexpr uint32_t PrefetchAhead = 12;
    template <class F> int ForTarget(const Object& target, F&& f);

    const Time& _time;
    std::shared_ptr<LifeToken> _alive = std::make_shared<LifeToken>();
    // Slots live in fixed chunks, so a slot never moves while a callback adds tweens.
    static constexpr uint32_t ChunkBits = 8, ChunkSize = 1u << ChunkBits;
    Slot& SlotAt(uint32_t i) const;
    std::vector<std::unique_ptr<Slot[]>> _chunks;
    uint32_t _slotCount = 0;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _pendingFree; // freed while a callback may still be running
    int _active = 0;
    int _busy = 0; // depth of operations that may run callbacks
    bool _inAdvance = false;
    uint32_t _serial = 1; // update count; tweens created in update n start in update n + 1

    struct Busy {
        explicit Busy(Tweens& t) : Owner(t) { ++Owner._busy; }
        ~Busy();
        Tweens& Owner;
    };
};

} // namespace engine
