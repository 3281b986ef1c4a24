#pragma once

#include "render/RenderStats.h"

#include <SDL.h>

#include <array>
#include <functional>

namespace engine {
class Engine;
class Transform;
} // namespace engine

namespace render {

// The developer overlay (F1): frame time, draw counts, the scene hierarchy with each
// object's behaviours and their fields, and a world-inspector panel that the ECS host fills.
class DebugOverlay {
public:
    DebugOverlay() = default;
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool Init(SDL_Window* window, SDL_GLContext context);
    void Shutdown();

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }

    // True when the overlay takes this event (the game should not see it).
    bool ProcessEvent(const SDL_Event& event);
    // Builds and draws the overlay into the bound framebuffer.
    void Draw(engine::Engine& engine, const RenderStats& stats, float frameMilliseconds);

    // Drawn inside the "World" window: entities, components and their fields.
    std::function<void()> WorldInspector;

private:
    void DrawHierarchy(engine::Transform& transform);

    bool _ready = false;
    bool _visible = false;
    std::array<float, 120> _frameTimes{};
    size_t _frameIndex = 0;
};

} // namespace render
