#pragma once

#include "app/WindowHost.h"

namespace app {

// The window module's host: the SDL2/OpenGL presentation, the audio device, the debug
// overlay's world inspector, screenshots and the render benchmark of src/render.
class GameWindowHost final : public WindowHost {
public:
    bool OpenGameWindow(engine::Engine& engine, int width, int height, std::shared_ptr<engine::SoundBoard> sounds,
                        Rumble& rumble) override;
    bool RenderScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& outPng, int width, int height,
                          const std::string* inspect) override;
    int RunRenderBenchmark(int frames, int width, int height, std::shared_ptr<const engine::Blueprint> ui,
                           const std::string& uiName, const std::vector<engine::GraphicsQuality>& qualities) override;
};

} // namespace app
