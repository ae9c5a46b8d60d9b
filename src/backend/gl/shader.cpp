/*
 * Turns two GLSL sources into a linked program and remembers its uniform locations. build()
 * compiles the vertex stage, then the fragment stage, then links; a step that fails leaves its
 * message in one shared string, which ends up in a single log line. uniform() queries the program
 * that build() made, so build() has to succeed first.
 */
#include "backend/gl/shader.h"

#include <vector>

#include "platform/log.h"

namespace gl {

namespace {

// The stage's info log, empty when the driver left none.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte, so the text reads as an empty string when the reported length is
    // 0.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource, platform::Log& log) {
    std::string error;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    // A failed vertex stage skips the fragment one, so the error keeps the first message.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            error = "link: " + infoLog(program_, true);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program no longer needs its shader objects; while attached, they are only marked
    // and go with the program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program_) log.write(std::string("shader ") + name + " failed: " + error);
    return program_ != 0;
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    // A -1 for an unknown name is cached too, so the driver is asked once per name.
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

}  // namespace gl
