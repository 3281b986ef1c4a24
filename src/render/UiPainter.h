#pragma once

#include "engine/math/Math.h"
#include "render/GlProgram.h"
#include "render/RenderStats.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::ui {
class UiDrawList;
}

namespace render {

// Draws the frame's UI quads over the scene, in list order, with alpha blending: one
// draw per run of quads that share a texture (white, font atlas or sprite atlas).
class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool Init();
    void Draw(const engine::ui::UiDrawList& list, engine::Vec2 pixels, RenderStats& stats);

private:
    struct Vertex {
        engine::Vec2 Position;
        engine::Vec2 Uv;
        engine::Vec4 Colour;
    };
    GLuint TextureFor(int texture);

    GlProgram _program;
    GLuint _vao = 0, _buffer = 0;
    GLuint _white = 0, _font = 0, _sprites = 0;
    bool _ready = false;
    // Runs of quads on one texture, drawn in one call.
    struct Run {
        int Texture;
        size_t First, Count;
    };
    // Kept between frames, so that drawing the UI allocates nothing once they have grown.
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

} // namespace render
