#pragma once

#include <string>
#include <string_view>

namespace render {

// The OpenGL the renderer speaks: 3.3 core natively, OpenGL ES 3.0 (WebGL 2) in the web page.
// Shaders are written once, for GLSL 3.30 core within what GLSL ES 3.00 also has; each source
// starts with "#version 330 core", which the ES dialect swaps for its own version line and
// default precisions as the shader is compiled.
struct GlDialect {
#ifdef __EMSCRIPTEN__
    static constexpr bool Es = true;
#else
    static constexpr bool Es = false;
#endif
    // The version line shaders of this dialect start with (also for the overlay's shaders).
    static constexpr const char* VersionLine = Es ? "#version 300 es" : "#version 330 core";

    // `source` for the given dialect: unchanged for the core one; for ES its "#version 330
    // core" line becomes "#version 300 es" with high float and int precision (vertex and
    // fragment shaders alike, so uniforms they share agree). A source without that first
    // line is returned unchanged (the compiler then names what is wrong).
    static std::string ShaderSource(std::string_view source, bool es = Es);
};

} // namespace render
