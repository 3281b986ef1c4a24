/*
 * Turns a UI quad list into triangles and draws them over whatever the target already holds. Init
 * must succeed first, since Draw does nothing until the shader program has built. Draw expands the
 * quads into one vertex array, cuts it into runs of equal texture, uploads the array once and
 * issues one draw call per run. TextureFor maps each run to a GL texture, creating the atlas
 * textures through MakeTexture when a run first needs them. All of this, the destructor included,
 * needs the GL context to be current.
 */
#include "render/UiPainter.h"

#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "render/Shaders.h"

#include <cstdint>
#include <vector>

namespace render {

namespace {

GLuint MakeTexture(int width, int height, GLenum format, const void* pixels)
{
#ifdef __EMSCRIPTEN__
    // WebGL has no texture swizzle: glyph coverage goes into the alpha of white pixels.
    std::vector<uint8_t> expanded;
    // A coverage byte of 128 becomes the texel 255, 255, 255, 128. Changing format as well makes
    // the upload below choose RGBA8, and the vector lives at function scope because pixels points
    // into it until glTexImage2D has copied the data.
    if (format == GL_RED) {
        const auto* coverage = static_cast<const uint8_t*>(pixels);
        expanded.assign(size_t(width) * size_t(height) * 4, 255);
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
            expanded[i * 4 + 3] = coverage[i];
        format = GL_RGBA;
        pixels = expanded.data();
    }
#endif
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel atlas 5 pixels wide
    // would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifndef __EMSCRIPTEN__
    if (format == GL_RED) {
        // Glyph coverage becomes alpha of white, so text goes through the same shader.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

} // namespace

UiPainter::~UiPainter()
{
    for (GLuint t : {_white, _font, _sprites})
        if (t) glDeleteTextures(1, &t);
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool UiPainter::Init()
{
    _ready = _program.Build("ui", shaders::UiVertex, shaders::UiFragment);
    if (!_ready)
        return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vao);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment. Draw later refills this same buffer, so the recorded layout
    // stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, Colour)));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    _white = MakeTexture(1, 1, GL_RGBA, white);
    return true;
}

GLuint UiPainter::TextureFor(int texture)
{
    using engine::ui::UiTexture;
    // Atlases are uploaded on first use: a frame without text never bakes the font.
    if (texture == static_cast<int>(UiTexture::Font)) {
        // Zero means not uploaded yet. An empty atlas leaves it zero, so white is used and the
        // next call tries again; once created, the texture is not refreshed from the atlas.
        if (!_font) {
            const auto& font = engine::ui::Font::Default();
            if (font.AtlasWidth() > 0 && font.AtlasHeight() > 0)
                _font = MakeTexture(font.AtlasWidth(), font.AtlasHeight(), GL_RED, font.AtlasPixels().data());
        }
        return _font ? _font : _white;
    }
    if (texture == static_cast<int>(UiTexture::Sprites)) {
        if (!_sprites) {
            const auto& atlas = engine::ui::SpriteAtlas::Default();
            if (atlas.Width() > 0 && atlas.Height() > 0)
                _sprites = MakeTexture(atlas.Width(), atlas.Height(), GL_RGBA, atlas.Pixels().data());
        }
        return _sprites ? _sprites : _white;
    }
    return _white;
}

void UiPainter::Draw(const engine::ui::UiDrawList& list, engine::Vec2 pixels, RenderStats& stats)
{
    if (!_ready || list.Empty())
        return;
    // The list is laid out for its own screen size; stretch it onto the target.
    engine::Vec2 layout = list.ScreenSize.x > 0 && list.ScreenSize.y > 0 ? list.ScreenSize : pixels;

    _vertices.clear();
    _vertices.reserve(list.Size() * 6);
    std::vector<Run>& runs = _runs;
    runs.clear();
    // Quads under a full-screen opaque one are hidden: skip them.
    const size_t cover = list.CoverIndex();
    // An index at or past the end means nothing covers the screen. With 10 quads and a cover at 4,
    // quads 4 to 9 are drawn, giving 36 vertices.
    const size_t first = cover < list.Size() ? cover : 0;
    for (size_t i = first; i < list.Size(); ++i) {
        const engine::ui::UiQuad& q = list.Quads()[i];
        int texture = static_cast<int>(q.Texture);
        // Quads are not sorted by texture, as blending depends on list order: white, white, font,
        // white gives three runs starting at vertices 0, 12 and 18. The run is opened before its
        // vertices are added, so the current size is its start.
        if (runs.empty() || runs.back().Texture != texture)
            runs.push_back({texture, _vertices.size(), 0});
        engine::Vec2 lo = q.Area.Min, hi = q.Area.Max();
        engine::Vec4 c(q.Color.r, q.Color.g, q.Color.b, q.Color.a);
        // Two triangles, a-b-d and a-d-e, share the diagonal from lo to hi.
        Vertex a{lo, q.UvMin, c}, b{{hi.x, lo.y}, {q.UvMax.x, q.UvMin.y}, c};
        Vertex d{hi, q.UvMax, c}, e{{lo.x, hi.y}, {q.UvMin.x, q.UvMax.y}, c};
        _vertices.insert(_vertices.end(), {a, b, d, a, d, e});
        runs.back().Count += 6;
    }
    stats.UiQuads += static_cast<int>(list.Size() - first);

    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that translucent quads don't thin an opaque target: 0.5
    // over 1 stays 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_program.Uniform("uScreen"), layout.x, layout.y);
    glUniform1i(_program.Uniform("uTexture"), 0);
    // Unit 0 must be active before the loop, since both the bind there and a first-use upload in
    // TextureFor act on the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
    for (const Run& run : runs) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(run.Texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.First), static_cast<GLsizei>(run.Count));
        ++stats.DrawCalls;
    }
    glBindVertexArray(0);
    // Blending and depth testing end in fixed states, not the caller's earlier ones; culling stays
    // off and the viewport stays as set here.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace render
