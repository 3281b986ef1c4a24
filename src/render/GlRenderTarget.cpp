/*
 * Owns a framebuffer with a colour and a depth renderbuffer, to be drawn into off screen and then
 * copied to the window. Create must succeed before Bind or BlitToDefault, since a handle of 0
 * would address the default framebuffer instead. Create and BlitToDefault both leave the default
 * framebuffer bound, so a caller has to Bind again before drawing here.
 */
#include "render/GlRenderTarget.h"

#include "engine/platform/Log.h"

namespace render {

GlRenderTarget::~GlRenderTarget()
{
    Release();
}

void GlRenderTarget::Release()
{
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed handles let Release run twice and make Valid() false.
    _fbo = _colour = _depth = 0;
}

bool GlRenderTarget::Create(int width, int height)
{
    // Create may be called again for a new size without leaking the old objects.
    Release();
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_colour);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::Log::Errorf("off-screen framebuffer {}x{} is incomplete", width, height);
        Release();
    }
    return complete;
}

void GlRenderTarget::BlitToDefault(int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL allows linear filtering because colour alone is copied; a depth blit would need
    // GL_NEAREST.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace render
