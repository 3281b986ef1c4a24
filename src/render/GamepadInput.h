#pragma once

#include "engine/math/Math.h"

#include <SDL.h>

#include <vector>

namespace engine {
class Engine;
class Input;
} // namespace engine

namespace render {

// A game controller plays like the pointer: the left stick is the drag (its direction and
// deflection, from the middle of the screen), the right trigger or A lets go, Start taps
// the screen's start, next or restart control. The mouse and touch keep working beside it.
class GamepadInput {
public:
    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Controller events (added, removed, buttons, axes); others are ignored.
    void HandleEvent(const SDL_Event& event);
    // Once a frame, after the events: turns the controller's state into pointer input.
    void Update(engine::Engine& engine, engine::Input& input);

    // Runs the rumble motors of every attached controller; amplitude 1-255.
    void Rumble(int durationMs, int amplitude);

    // The pointer position for a stick deflection (x right, y up, each -1..1) on a screen.
    static engine::Vec2 DragPoint(engine::Vec2 stick, engine::Vec2 screen);

private:
    void Open(int deviceIndex);

    bool _subsystem = false;
    std::vector<SDL_GameController*> _controllers;
    engine::Vec2 _stick{0};
    bool _fire = false, _fireHeld = false;
    bool _start = false;
    bool _aiming = false;
    bool _tapping = false; // a Start tap is down: it comes up next frame
};

} // namespace render
