#pragma once

#include "gamecore/SetupError.h"

#include <string>

namespace GameCore {

// Marks a step (install, init) as running and refuses to enter it again from inside itself,
// which would otherwise recurse without end, e.g. an installer that calls Init on its container.
class ReentryGuard {
public:
    ReentryGuard(bool& running, const char* step) : _running(running)
    {
        if (_running)
            throw SetupError(std::string(step) + " was called again while it runs");
        _running = true;
    }
    ~ReentryGuard() { _running = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& _running;
};

} // namespace GameCore
