/*
 * Turns SDL controller events into pointer input, so the game sees a drag and its release rather
 * than sticks and buttons. HandleEvent records state between frames: the stick's position and
 * one-shot fire and start flags. Update then spends that state once a frame as PointerDown,
 * PointerMove and PointerUp calls, with DragPoint placing the pointer.
 */
#include "render/GamepadInput.h"

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiElements.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Update starts a drag past this length and DragPoint measures from it, so a drag grows from zero
// instead of jumping.
constexpr float DeadZone = 0.18f;
// A full deflection drags this share of the screen's height: the longest drag that still
// adds draw force.
constexpr float FullDrag = 0.2f;

// -32768 / 32767 falls just below -1; the clamp brings it back.
float Axis(Sint16 value) { return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f); }

} // namespace

GamepadInput::GamepadInput()
{
    _subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystem)
        engine::Log::Infof("no game controllers: {}", SDL_GetError());
}

GamepadInput::~GamepadInput()
{
    for (SDL_GameController* c : _controllers)
        SDL_GameControllerClose(c);
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadInput::Open(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        _controllers.push_back(c);
        engine::Log::Infof("game controller: {}", SDL_GameControllerName(c));
    }
}

void GamepadInput::Rumble(int durationMs, int amplitude)
{
    // 255 * 257 = 65535 fills the motor's 16-bit range; an amplitude of 0 is raised to 1.
    const auto strength = Uint16(std::clamp(amplitude, 1, 255) * 257);
    for (SDL_GameController* c : _controllers)
        SDL_GameControllerRumble(c, strength, strength, Uint32(std::max(0, durationMs)));
}

engine::Vec2 GamepadInput::DragPoint(engine::Vec2 stick, engine::Vec2 screen)
{
    const float length = glm::length(stick);
    // Stick (0.59, 0) gives (0.59 - 0.18) / 0.82 = 0.5, so on a screen 1000 high the pointer sits
    // 0.5 * 0.2 * 1000 = 100 right of the centre.
    const float deflection = std::clamp((length - DeadZone) / (1.0f - DeadZone), 0.0f, 1.0f);
    // A centred stick has no direction, and dividing by its zero length would give NaN.
    const engine::Vec2 direction = length > 0 ? stick / length : engine::Vec2(0);
    return screen * 0.5f + direction * deflection * FullDrag * screen.y;
}

void GamepadInput::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A removal carries the joystick's instance id, while an addition carries a device index.
        for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                SDL_GameControllerClose(*it);
                _controllers.erase(it);
                break;
            }
        _stick = engine::Vec2(0);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            _stick.x = Axis(event.caxis.value);
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            _stick.y = -Axis(event.caxis.value); // SDL's y grows downwards
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            const bool pulled = Axis(event.caxis.value) > 0.5f;
            // A pulled trigger sends many axis events; only the crossing past half fires.
            if (pulled && !_fireHeld)
                _fire = true;
            _fireHeld = pulled;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            _fire = true;
        else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
            _start = true;
        break;
    default:
        break;
    }
}

void GamepadInput::Update(engine::Engine& engine, engine::Input& input)
{
    if (_tapping) {
        input.PointerUp();
        _tapping = false;
    }
    const engine::Vec2 screen = input.ScreenSize();
    if (_start) {
        _start = false;
        for (const char* control : {"TTSButton", "NextButton", "RestartButton"})
            if (auto centre = engine::ui::FindControlCentre(engine.GetScene(), control)) {
                input.PointerDown(*centre);
                _tapping = true;
                break;
            }
    }
    const bool deflected = glm::length(_stick) > DeadZone;
    if (_fire) {
        _fire = false;
        if (_aiming) {
            // Moves first so the release happens at the stick's latest position, then returns so a
            // stick still held over does not start a new drag in this frame.
            input.PointerMove(DragPoint(_stick, screen));
            input.PointerUp();
            _aiming = false;
            return;
        }
    }
    // The press lands in the centre and the drag follows from the next frame; once aiming, a stick
    // let go brings the pointer back to the centre without releasing it.
    if (!_aiming && deflected && !_tapping) {
        input.PointerDown(screen * 0.5f);
        _aiming = true;
    } else if (_aiming) {
        input.PointerMove(DragPoint(_stick, screen));
    }
}

} // namespace render
