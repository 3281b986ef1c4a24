#pragma once

// The one header that brings in <coroutine>; everything else forward-declares Routine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;

// Awaitables for frame routines. A waiting routine costs nothing per frame but a check.
struct WaitSeconds {      // game (scaled) time
    float Seconds = 0;
};
struct WaitRealSeconds {  // real (unscaled) time
    float Seconds = 0;
};
struct WaitFrame {};      // resume in the next frame's routine stage
struct WaitUntil {        // checked once per frame, first in the next frame
    std::function<bool()> Condition;
};

namespace detail {

enum class WaitKind : uint8_t { Frame, GameTime, RealTime, Until };

struct RoutinePromise;

// Shared between the scheduler and every RoutineHandle of one started routine.
struct RoutineState {
    std::coroutine_handle<RoutinePromise> Root;
    std::coroutine_handle<RoutinePromise> Leaf; // innermost routine being awaited
    Behaviour* Owner = nullptr;
    RoutineScheduler* Scheduler = nullptr;
    bool Done = false;
    bool Running = false;
    bool StopRequested = false;
    bool Failed = false; // threw; ends the whole routine, awaiting parents included
};

} // namespace detail

// A frame routine: a coroutine returning Routine, started with Behaviour::StartRoutine.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
// A routine can await another routine (`co_await Fade();`), which runs to its end first.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(_handle); }
    std::coroutine_handle<promise_type> Handle() const { return _handle; }
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

namespace detail {

struct RoutinePromise {
    // Where this routine waits; read by the scheduler.
    WaitKind Kind = WaitKind::Frame;
    uint64_t Frame = 0;   // frame in which the wait began; resume in a later one
    double Until = 0;
    const std::function<bool()>* Condition = nullptr;
    std::coroutine_handle<RoutinePromise> Parent;
    RoutineState* State = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitFrame);
    Suspend await_transform(WaitSeconds w);
    Suspend await_transform(WaitRealSeconds w);
    Suspend await_transform(const WaitUntil& w);

    struct ChildAwaiter {
        Routine Child;
        bool await_ready() const noexcept { return !Child.Valid(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }

private:
    void BeginWait(WaitKind kind, double seconds);
};

} // namespace detail

// Handle to a started routine; knows when it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    bool Done() const { return !_state || _state->Done; }
    bool Running() const { return !Done(); }
    bool IsEmpty() const { return !_state; }
    void Reset() { _state.reset(); }
    const std::shared_ptr<detail::RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<detail::RoutineState> _state;
};

} // namespace engine
