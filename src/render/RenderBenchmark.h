#pragma once

#include "engine/graphics/GraphicsSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Blueprint;
}

namespace render {

struct RenderBenchmarkOptions {
    int Width = 1280;
    int Height = 720;
    int Frames = 300;
    int WarmupFrames = 60;
    int Objects = 500;
    int Lines = 50;
    int Particles = 200;
    bool Ui = true;
    // The UI drawn over the scene; none: the built-in HUD. UiName names it in the output.
    std::shared_ptr<const engine::Blueprint> UiBlueprint;
    std::string UiName = "HUD";
    // Measured in turns of a few frames each within the one run, so that both see the
    // same load on a shared machine; each gets its own figures.
    std::vector<engine::GraphicsQuality> Qualities{engine::GraphicsQuality::High};
};

// Renders a busy scene (primitives in many materials, swinging ropes, particles and a
// HUD) in a real window and prints the median frame time and the draw calls per frame.
// Returns the process exit code: 0 on success, 1 when no window or context can be made.
int RunRenderBenchmark(const RenderBenchmarkOptions& options = {});

} // namespace render
