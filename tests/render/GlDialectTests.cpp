// The renderer's shaders are written once for GLSL 3.30 core and compiled as GLSL ES 3.00 in
// the web page: the ES dialect swaps the version line and adds default precisions.

#include "render/GlDialect.h"
#include "render/Shaders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using render::GlDialect;

TEST(GlDialect, TheEsDialectSwapsTheVersionLineAndKeepsTheBody)
{
    const std::string source = "#version 330 core\nin vec3 vNormal;\nout vec4 oColour;\nvoid main() { oColour = vec4(1.0); }\n";
    EXPECT_EQ(GlDialect::ShaderSource(source, false), source);
    const std::string es = GlDialect::ShaderSource(source, true);
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << es;
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);
    EXPECT_NE(es.find("precision highp int;"), std::string::npos);
    EXPECT_EQ(es.find("330"), std::string::npos);
    // The body follows on the lines after the prelude, unchanged (compiler messages still
    // name its lines one to one after the prelude's).
    EXPECT_EQ(es.substr(es.size() - (source.size() - 17)), source.substr(17));
}

TEST(GlDialect, ASourceWithAnotherFirstLineIsLeftForTheCompilerToName)
{
    for (const char* source : {"#version 330\nvoid main() {}\n", "void main() {}\n", "", " #version 330 core\n"})
        EXPECT_EQ(GlDialect::ShaderSource(source, true), source) << source;
}

TEST(GlDialect, EveryShaderOfTheRendererStartsWithTheLineTheWebBuildSwaps)
{
    namespace s = render::shaders;
    for (const char* source : {s::MeshVertex, s::MeshFragment, s::ShadowMeshVertex, s::ShadowRibbonVertex,
                               s::ShadowFragment, s::SpriteVertex, s::SpriteFragment, s::SkyVertex, s::EdgeFilterFragment,
                               s::BackdropCopyFragment, s::BackdropFragment, s::UiVertex, s::UiFragment})
        EXPECT_EQ(GlDialect::ShaderSource(source, true).rfind("#version 300 es\n", 0), 0u) << source;
}

} // namespace
