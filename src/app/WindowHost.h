#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsSettings.h"

namespace engine {
class Blueprint;
class Engine;
class SoundBoard;
} // namespace engine

namespace app {

// Everything that draws: the game window with its audio device, screenshots and the render
// benchmark. It lives in a module of its own (velmora-window.so, built from src/app/window and
// src/render) that the program loads only for the commands that draw: loading SDL, OpenGL and
// the audio libraries costs a headless run more than everything else it does before its
// first frame.
class WindowHost {
public:
    // Vibrates the window's game controllers (none: nothing happens); amplitude 1-255.
    using Rumble = std::function<void(int durationMs, int amplitude)>;

    // Opens the game window (the world inspector in its overlay) and, when a device opens,
    // the audio, and adds them to the engine as modules. False (with a log line) when no
    // window opens.
    virtual bool OpenGameWindow(engine::Engine& engine, int width, int height, std::shared_ptr<engine::SoundBoard> sounds,
                                Rumble& rumble) = 0;
    // Renders `frames` frames of the engine's scene off-screen and writes a PNG. inspect:
    // null for no overlay, else the overlay's world view filter ("" for all entities).
    virtual bool RenderScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& outPng, int width,
                                  int height, const std::string* inspect) = 0;
    // The busy-scene frame-time benchmark in a real window; ui null for the built-in HUD.
    // Each quality is measured in turn, in one run. Returns the exit code.
    virtual int RunRenderBenchmark(int frames, int width, int height, std::shared_ptr<const engine::Blueprint> ui,
                                   const std::string& uiName, const std::vector<engine::GraphicsQuality>& qualities) = 0;

protected:
    ~WindowHost() = default;
};

// The C name the module exports its host under: WindowHost& velmora_window_host().
inline constexpr const char* WindowHostEntry = "velmora_window_host";

// The window module beside the program, or in <prefix>/lib/velmora when the program is
// installed as <prefix>/games/velmora; loaded on first use and kept. Null (with a log line
// naming the file) when it cannot be loaded.
WindowHost* LoadWindowHost();

} // namespace app
