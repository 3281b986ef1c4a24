/*
 * Swaps a shader's leading version line for an ES prelude by splicing text, leaving the body
 * untouched.
 */
#include "render/GlDialect.h"

namespace render {

std::string GlDialect::ShaderSource(std::string_view source, bool es)
{
    constexpr std::string_view CoreLine = "#version 330 core";
    if (!es || !source.starts_with(CoreLine))
        return std::string(source);
    constexpr std::string_view Prelude =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;";
    std::string out;
    out.reserve(Prelude.size() + source.size());
    out.append(Prelude).append(source.substr(CoreLine.size()));
    return out;
}

} // namespace render
