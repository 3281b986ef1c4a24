#pragma once

#include <memory>

struct _SDL_GameController;

namespace render {

// Vibrations on the rumble motors of the first attached game controller. Controllers
// plugged in later are picked up at the next vibration; without one, nothing happens.
class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // amplitude 1-255.
    void Play(int durationMs, int amplitude);
    bool HasController();

private:
    bool _ready = false;
    _SDL_GameController* _controller = nullptr;
};

} // namespace render
