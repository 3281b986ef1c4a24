/*
 * Compiles and links a pair of shaders into one GL program and remembers its uniform locations.
 * Build() replaces the held program only after a successful link, so the location cache always
 * belongs to the program in use. All of it needs a current GL context.
 */
#include "render/GlProgram.h"

#include "engine/platform/Log.h"
#include "render/GlDialect.h"

#include <string>
#include <vector>

namespace render {

namespace {

// Returns 0 on failure, after logging the driver's message; otherwise the caller owns the shader
// and must delete it.
GLuint Compile(std::string_view name, GLenum type, const char* source, std::string_view defines)
{
    GLuint shader = glCreateShader(type);
    // The dialect's version line first, then the variant's defines.
    std::string text = GlDialect::ShaderSource(source);
    if (!defines.empty()) {
        // GLSL wants #version before anything else, so the defines go after the first line break:
        // for a text starting "#version 330 core\n" that is index 18. A text without a line break
        // gets them at its end.
        const size_t line = text.find('\n');
        text.insert(line == std::string::npos ? text.size() : line + 1, std::string(defines));
    }
    const char* chars = text.c_str();
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One extra byte keeps the buffer non-empty and zero-terminated even if the driver reports
        // a length of 0.
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        engine::Log::Errorf("shader {} ({}): {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram()
{
    if (_program)
        glDeleteProgram(_program);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string_view defines)
{
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so this also
    // covers the failed link below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetProgramInfoLog(program, length, nullptr, log.data());
        engine::Log::Errorf("shader {}: link failed: {}", name, log.data());
        glDeleteProgram(program);
        return false;
    }
    if (_program)
        glDeleteProgram(_program);
    _program = program;
    // Locations are only meaningful for the program they came from; old ones could point at other
    // uniforms.
    _uniforms.clear();
    return true;
}

GLint GlProgram::Uniform(const char* name)
{
    auto it = _uniforms.find(std::string_view(name));
    if (it != _uniforms.end())
        return it->second;
    // A missing uniform is cached as -1 too, so the driver is asked once per name and build.
    GLint location = glGetUniformLocation(_program, name);
    _uniforms.emplace(name, location);
    return location;
}

} // namespace render
