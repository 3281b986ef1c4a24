#pragma once

namespace engine {

// SIGTERM and SIGINT ask a headless run to quit the normal way (the last save, the quit-time
// events, the report) instead of killing it. The first signal only raises the request; a
// second one of the same kind, while the run is still winding down, has its usual effect.
class QuitSignals {
public:
    static void Install();
    // Whether a quit signal arrived since Install.
    static bool Requested();
};

} // namespace engine
