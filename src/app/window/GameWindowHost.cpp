/*
 * Backs the three drawing commands with src/render and exports one shared host through a C
 * function that the program looks up by name. Each method turns its arguments into render options
 * or a callback.
 */
#include "app/window/GameWindowHost.h"

#include "app/window/WorldInspectorHook.h"
#include "engine/core/Engine.h"
#include "render/GlPresentation.h"
#include "render/RenderBenchmark.h"
#include "render/Screenshot.h"
#include "render/SdlAudio.h"

namespace app {

bool GameWindowHost::OpenGameWindow(engine::Engine& engine, int width, int height,
                                    std::shared_ptr<engine::SoundBoard> sounds, Rumble& rumble)
{
    render::GlPresentationOptions options;
    options.Width = width;
    options.Height = height;
    auto window = std::make_shared<render::GlPresentation>(engine, options);
    if (!window->Open())
        return false;
    // The inspector needs the overlay of a window that has opened, so this follows the early
    // return; a failed open adds no module and leaves rumble untouched.
    AttachWorldInspector(engine, window->Overlay());
    engine.AddModule(window);
    auto audio = std::make_shared<render::SdlAudio>(std::move(sounds));
    // Audio is optional: if no device opens, the game runs on without this module and the call
    // still returns true.
    if (audio->Open())
        engine.AddModule(audio);
    // The weak pointer keeps the callback from holding the window alive; once the window is gone,
    // a call does nothing.
    rumble = [weak = std::weak_ptr<render::GlPresentation>(window)](int ms, int amplitude) {
        if (auto open = weak.lock())
            open->Rumble(ms, amplitude);
    };
    return true;
}

bool GameWindowHost::RenderScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& outPng, int width,
                                      int height, const std::string* inspect)
{
    std::function<void(render::DebugOverlay&)> overlay;
    // The filter is copied into the callback, so it doesn't depend on the caller's string.
    if (inspect)
        overlay = [&engine, filter = *inspect](render::DebugOverlay& debug) { AttachWorldInspector(engine, debug, filter); };
    return render::RenderScreenshot(engine, frames, outPng, width, height, overlay);
}

int GameWindowHost::RunRenderBenchmark(int frames, int width, int height, std::shared_ptr<const engine::Blueprint> ui,
                                       const std::string& uiName, const std::vector<engine::GraphicsQuality>& qualities)
{
    render::RenderBenchmarkOptions options;
    options.Frames = frames;
    options.Width = width;
    options.Height = height;
    if (ui) {
        options.UiBlueprint = std::move(ui);
        options.UiName = uiName;
    }
    options.Qualities = qualities;
    return render::RunRenderBenchmark(options);
}

} // namespace app

// The name must match WindowHostEntry, and C linkage keeps it unmangled for dlsym.
extern "C" __attribute__((visibility("default"))) app::WindowHost& velmora_window_host()
{
    static app::GameWindowHost host;
    return host;
}
