#pragma once

#include "app/AppOptions.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// `velmora soak`: plays the game headless for many frames with random pointer input (and
// the win key now and then, so that every level comes up), checking after every frame that
// exactly one game-state entity exists, that no live entity's view is a destroyed object,
// and that nothing was logged as an error. Prints a summary; exit 1 on any broken rule.
class Soak {
    class RandomPlay;

public:
    Soak(AppOptions options, int frames, uint64_t seed);
    int Run();

private:
    void Check(engine::Engine& engine, int frame);
    void Violation(int frame, std::string what);

    AppOptions _options;
    int _frames;
    uint64_t _seed;
    bool _stateSeen = false;
    size_t _violations = 0;
    engine::LogCapture _errors{engine::LogLevel::Error}; // error lines since the last check, from any thread
};

} // namespace app
