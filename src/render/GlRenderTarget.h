#pragma once

#include <epoxy/gl.h>

namespace render {

// An off-screen framebuffer (RGBA8 colour + 24-bit depth) of a fixed size: screenshots
// and tests render here so the picture never depends on the window's size.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    bool Create(int width, int height);
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }
    static void BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
    // Copies the picture, scaled, onto the default framebuffer of the given size.
    void BlitToDefault(int width, int height) const;
    bool Valid() const { return _fbo != 0; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();
    GLuint _fbo = 0, _colour = 0, _depth = 0;
    int _width = 0, _height = 0;
};

} // namespace render
