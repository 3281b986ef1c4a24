#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <functional>
#include <map>

namespace render {

// A linked vertex + fragment shader program. Compile errors are logged with the
// program's name; a failed program stays invalid and draws nothing.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` ("#define X 1\n" lines) go into both sources after their version line:
    // variants of one source, each without the branches it does not need.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string_view defines = {});
    bool Valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    // -1 when the uniform does not exist (GL ignores writes to -1).
    GLint Uniform(const char* name);

private:
    GLuint _program = 0;
    // Looked up by the name as given: a frame sets its uniforms without allocating.
    std::map<std::string, GLint, std::less<>> _uniforms;
};

} // namespace render
