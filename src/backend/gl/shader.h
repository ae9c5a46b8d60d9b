#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#include <map>
#include <string>

#include "backend/gl/gl_api.h"

namespace platform {
class Log;
}

namespace gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the two stages; false (with one log line naming `name`) on any error.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, platform::Log& log);
    // Makes the program current.
    void use() const { glUseProgram(program_); }
    // The location of a uniform, -1 when the program has none of that name.
    GLint uniform(const char* name);
    bool valid() const { return program_ != 0; }

private:
    GLuint program_ = 0;
    std::map<std::string, GLint> uniforms_;
};

}  // namespace gl
