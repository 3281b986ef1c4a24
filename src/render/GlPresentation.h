#pragma once

#include "engine/math/Math.h"
#include "engine/platform/PresentationBackend.h"
#include "render/DebugOverlay.h"
#include "render/ForwardRenderer.h"
#include "render/GamepadInput.h"
#include "render/GlRenderTarget.h"
#include "render/RenderStats.h"
#include "render/UiPainter.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace render {

struct GlPresentationOptions {
    std::string Title = "Velmora";
    int Width = 1280;
    int Height = 720;
    bool VSync = true;
    bool Resizable = true;
    bool Hidden = false; // a window that is never shown (tests, screenshots)
    // Render at exactly this size into an off-screen target, whatever the window's size
    // (screenshots); the window shows it scaled.
    std::optional<engine::Vec2> FixedSize;
    bool EnableOverlay = true;
};

// The window backend: an SDL2 window (resizable, high-DPI aware, vsync) with an OpenGL
// 3.3 core context. Feeds the engine's Input (pixels, origin bottom-left), turns a
// window close or Escape into Engine::RequestQuit, draws the scene, the UI and the F1 overlay.
// Without any display it falls back to SDL's off-screen driver, which renders but
// whose swap shows nothing.
class GlPresentation : public engine::IPresentation {
public:
    explicit GlPresentation(engine::Engine& engine, GlPresentationOptions options = {});
    ~GlPresentation() override;

    // Opens the window and context; false (with a log line) when that is impossible.
    bool Open();
    bool IsOpen() const { return _context != nullptr; }
    void Close();

    engine::Vec2 DrawableSize() const override;
    void BeginFrame() override;
    // Draws the scene; UI and overlay follow in Present(), which EndFrame() calls.
    void Render() override;
    void Present() override;
    void EndFrame() override;

    // The last finished picture, RGBA, bottom row first, DrawableSize() large. Reliable
    // with a FixedSize target; the window's back buffer is undefined after a swap.
    std::vector<uint8_t> ReadPixels() const;

    // Valid while open.
    ForwardRenderer& SceneRenderer() { return *_renderer; }
    DebugOverlay& Overlay() { return _overlay; }
    const RenderStats& LastStats() const { return _lastStats; }
    float LastFrameMilliseconds() const { return _frameMs; }
    SDL_Window* Window() const { return _window; }
    // Vibrates the attached game controllers (none: nothing happens); amplitude 1-255.
    void Rumble(int durationMs, int amplitude);

private:
    void FinishFrame();
    void HandleEvent(const SDL_Event& event);
    engine::Vec2 WindowToPixels(float x, float y) const;
    engine::Vec2 WindowDrawableSize() const;

    engine::Engine& _engine;
    GlPresentationOptions _options;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _sdlVideo = false;
    // GL objects die before the context does (see Close()).
    std::unique_ptr<ForwardRenderer> _renderer;
    std::unique_ptr<UiPainter> _ui;
    std::unique_ptr<GlRenderTarget> _target;
    DebugOverlay _overlay;
    std::unique_ptr<GamepadInput> _gamepad; // while the window is open
    RenderStats _lastStats;
    uint64_t _lastPresent = 0;
    float _frameMs = 0;
    bool _presentPending = false;
    bool _worldSkipped = false; // this frame left the world out under a full-screen UI
};

} // namespace render
