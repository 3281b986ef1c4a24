/*
 * Finds a game controller on demand and drives its rumble motors through SDL. Play asks
 * HasController first, which keeps the open handle while it is attached, and otherwise closes it
 * and scans for another.
 */
#include "render/ControllerRumble.h"

#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace render {

ControllerRumble::ControllerRumble()
{
    _ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_ready)
        engine::Log::Warningf("Haptics: no game controller support ({}); vibrations are only recorded", SDL_GetError());
}

ControllerRumble::~ControllerRumble()
{
    // The controller is closed before its subsystem quits.
    if (_controller)
        SDL_GameControllerClose(_controller);
    if (_ready)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::HasController()
{
    if (!_ready)
        return false;
    if (_controller && SDL_GameControllerGetAttached(_controller))
        return true;
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (_controller = SDL_GameControllerOpen(i)))
            return true;
    return false;
}

void ControllerRumble::Play(int durationMs, int amplitude)
{
    if (!HasController())
        return;
    // The factor 257 stretches 1-255 over 16 bits: 255 gives 65535, and 0 is first raised to 1.
    const auto strength = Uint16(std::clamp(amplitude, 1, 255) * 257);
    SDL_GameControllerRumble(_controller, strength, strength, Uint32(std::max(0, durationMs)));
}

} // namespace render
