#pragma once

#include <filesystem>
#include <functional>

namespace engine {
class Engine;
}

namespace render {

class DebugOverlay;

// Runs `frames` frames of the engine's current scene (at least one) into an off-screen
// picture of w x h pixels and writes it as a PNG. Works under Xvfb and, without any
// display, with SDL's off-screen driver. False (with a log line) when no OpenGL context
// can be made or the file cannot be written. With `overlay` the debug overlay is shown in
// the picture, set up by that function first (its world view, say).
bool RenderScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& outPng, int w, int h,
                      const std::function<void(DebugOverlay&)>& overlay = {});

} // namespace render
