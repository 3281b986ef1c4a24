#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace render {

// A linked vertex + fragment shader program. Compile errors are logged with the
// program's name; a failed program stays invalid and draws nothing.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    // -1 when the uniform does not exist (GL ignores writes to -1).
    GLint Uniform(const char* name);

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

} // namespace render
