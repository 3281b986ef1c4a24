/*
 * Runs frame routines as coroutines: the promise records what a routine waits for, and the
 * scheduler resumes it once that wait is over. Start runs a routine to its first wait, and Tick
 * then checks the promise of the innermost routine, Leaf, once per frame. Awaiting a child moves
 * Leaf down to it, and the child's end moves Leaf back to the parent. A frame cannot be freed
 * while it executes, so stopping a running routine only sets flags that Resume acts on afterwards.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace detail {

namespace {
// Time is stored in floats; a wait that ends "now" must not slip a frame on rounding.
constexpr double TimeEpsilon = 1e-5;

std::string Describe(const RoutineState* state)
{
    if (!state || !state->Owner)
        return "a routine";
    return fmt::format("a routine of {} on '{}'", state->Owner->TypeName(), state->Owner->GetSceneObject().Name());
}
} // namespace

void RoutinePromise::unhandled_exception() noexcept
{
    try {
        // Rethrows the exception being handled, only to sort it by type; it goes no further than
        // this function.
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("{} stopped on an exception: {}", Describe(State), e.what());
    } catch (...) {
        Log::Errorf("{} stopped on an unknown exception", Describe(State));
    }
    // Makes the final awaiter skip the parent, so a failing child ends the whole routine.
    if (State)
        State->Failed = true;
}

// Picks what runs when a routine's body ends: the awaiting parent at once, or, for a root or a
// failed routine, nothing, which returns control to Resume. The ended frame stays suspended until
// its owner destroys it.
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept
{
    auto& p = h.promise();
    if (p.Parent && p.State && !p.State->Failed) {
        // Back to the routine that awaited this one; it owns and frees this frame.
        p.State->Leaf = p.Parent;
        return p.Parent;
    }
    if (p.State)
        p.State->Done = true;
    return std::noop_coroutine();
}

// Stores the wait as an absolute time on the chosen clock: at game time 12.0, a wait of 0.5 gives
// Until 12.5. Negative and NaN lengths become 0, which still waits for a later frame because Frame
// is checked first.
void RoutinePromise::BeginWait(WaitKind kind, double seconds)
{
    Kind = kind;
    Condition = nullptr;
    if (!State)
        return;
    const Time& t = State->Scheduler->GetTime();
    Frame = t.frameCount;
    if (!(seconds > 0))
        seconds = 0;
    Until = (kind == WaitKind::RealTime ? double(t.unscaledTime) : double(t.time)) + seconds;
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitFrame)
{
    BeginWait(WaitKind::Frame, 0);
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitSeconds w)
{
    BeginWait(WaitKind::GameTime, w.Seconds);
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitRealSeconds w)
{
    BeginWait(WaitKind::RealTime, w.Seconds);
    return {};
}

RoutinePromise::Suspend RoutinePromise::await_transform(const WaitUntil& w)
{
    BeginWait(WaitKind::Until, 0);
    // Keeps only the address: the awaited object lives in the suspended coroutine's frame until
    // the await expression ends. An empty function becomes null, which Tick takes as ready.
    Condition = w.Condition ? &w.Condition : nullptr;
    return {};
}

std::coroutine_handle<> RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept
{
    // The awaiter keeps ownership, and it lives in the parent's frame, so destroying the parent
    // also frees the child.
    auto child = Child.Handle();
    child.promise().Parent = parent;
    child.promise().State = parent.promise().State;
    if (auto* state = parent.promise().State)
        state->Leaf = child;
    // Returning the child starts it right away, within the same resume call.
    return child;
}

} // namespace detail

RoutineScheduler::~RoutineScheduler()
{
    // Owners are gone by now: free the frames without touching them.
    for (auto& state : _routines)
        if (state->Root) {
            state->Root.destroy();
            // Handles may outlive the scheduler; they keep the state, which must no longer point
            // at freed frames.
            state->Root = state->Leaf = {};
            state->Done = true;
        }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine)
{
    // From here the frame belongs to this function, so each early return has to destroy it.
    auto handle = routine.Release();
    if (!handle)
        return {};
    if (!owner.IsActiveAndEnabled()) {
        Log::Warningf("routine not started: {} on '{}' is not active and enabled", owner.TypeName(), owner.GetSceneObject().Name());
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->Root = state->Leaf = handle;
    state->Owner = &owner;
    state->Scheduler = this;
    handle.promise().State = state.get();
    // Counted and listed before the first resume, since the routine may finish, or be stopped by
    // its own code, during that call.
    ++owner._routineCount;
    _routines.push_back(state);
    Resume(*state);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::Resume(detail::RoutineState& state)
{
    state.Running = true;
    // Returns when the innermost routine reaches a wait or the whole routine ends; Leaf may be
    // another routine by then.
    state.Leaf.resume();
    state.Running = false;
    if (state.Done || state.StopRequested)
        Finish(state);
}

void RoutineScheduler::Finish(detail::RoutineState& state)
{
    state.Done = true;
    if (!state.Root)
        return;
    // Destroying the root frees every awaited child with it.
    state.Root.destroy();
    state.Root = state.Leaf = {};
    if (state.Owner)
        --state.Owner->_routineCount;
    // The entry stays in the list for now, because callers may be walking it by index; Tick
    // removes it later.
    _compactPending = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    auto* state = handle.State().get();
    if (!state || !state->Root || state->Scheduler != this)
        return;
    if (state->Running) {
        // Cannot free a frame that is executing; it ends at its next wait.
        state->StopRequested = true;
        // Handles read it as finished at once, although the frame lives until Resume gets control
        // back.
        state->Done = true;
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(Behaviour& owner)
{
    if (owner._routineCount == 0)
        return;
    for (size_t i = 0; i < _routines.size(); ++i) {
        auto& state = *_routines[i];
        if (state.Owner == &owner && state.Root)
            Stop(RoutineHandle(_routines[i]));
    }
}

void RoutineScheduler::StopEverything()
{
    for (size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->Root)
            Stop(RoutineHandle(_routines[i]));
}

void RoutineScheduler::Tick()
{
    // Routines started during this pass are left out; Start has already run them to their first
    // wait.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        auto& state = *_routines[i];
        if (!state.Root || state.Running || state.Done)
            continue;
        auto& wait = state.Leaf.promise();
        // A wait begun in frame 7 is first looked at in frame 8, whatever its kind or length.
        if (_time.frameCount <= wait.Frame)
            continue;
        bool ready = true;
        switch (wait.Kind) {
        case detail::WaitKind::Frame: break;
        // With a wait until 1.5, a clock at 1.499995 is close enough to resume, while 1.4999 is
        // not.
        case detail::WaitKind::GameTime: ready = double(_time.time) + detail::TimeEpsilon >= wait.Until; break;
        case detail::WaitKind::RealTime: ready = double(_time.unscaledTime) + detail::TimeEpsilon >= wait.Until; break;
        case detail::WaitKind::Until:
            try {
                ready = !wait.Condition || (*wait.Condition)();
            } catch (const std::exception& e) {
                Log::Errorf("{} stopped: its wait condition threw: {}", detail::Describe(&state), e.what());
                Finish(state);
                continue;
            }
            break;
        }
        if (ready)
            Resume(state);
    }
    // Done after the loop so that indices hold during it; the remaining routines keep their start
    // order.
    if (_compactPending) {
        _compactPending = false;
        std::erase_if(_routines, [](const auto& s) { return !s->Root; });
    }
}

} // namespace engine
