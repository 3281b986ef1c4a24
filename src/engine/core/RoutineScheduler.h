#pragma once

#include "engine/core/Routine.h"

#include <vector>

namespace engine {

class Time;

// Runs every started frame routine of one engine, in start order, in the frame-routines
// stage. Behaviours reach it through StartRoutine / StopRoutine.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Behaviour& owner);
    void StopEverything();
    // Resumes every routine whose wait is over.
    void Tick();

    size_t Count() const { return _routines.size(); }
    const Time& GetTime() const { return _time; }

private:
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);

    const Time& _time;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    bool _compactPending = false;
};

} // namespace engine
