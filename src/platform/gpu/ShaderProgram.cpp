/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sets its uniforms by
 * name. Construction either ends with a linked program or throws with the GL log. Each setter
 * looks its uniform up through a shared cache, then writes to whichever program is current, so
 * use() must come before any set() or setArray().
 */
#include "platform/gpu/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

#include "platform/gpu/Gl.h"

namespace dw {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The extra zeroed byte keeps the text terminated, so a log of length 0 comes back as an empty
    // string.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.data();
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource)
    : name_(name) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it once the program that holds
    // it is gone.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The log has to be read before the program is deleted, and the delete is needed because a
        // throwing constructor never runs the destructor.
        std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("shader " + name_ + " does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

std::uint32_t ShaderProgram::compile(std::uint32_t stage, const std::string& source) const {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error("shader " + name_ + " (" + stageName +
                                 ") does not compile: " + log);
    }
    return shader;
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

// Asks GL once per name and remembers the answer, including the -1 for a name that is not an
// active uniform; GL silently ignores writes to -1. Cached locations stay valid because the
// program is linked only once.
std::int32_t ShaderProgram::location(const char* uniform) {
    auto found = locations_.find(std::string_view(uniform));
    if (found != locations_.end()) {
        return found->second;
    }
    GLint where = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, where);
    return where;
}

void ShaderProgram::set(const char* uniform, int value) {
    glUniform1i(location(uniform), value);
}

void ShaderProgram::set(const char* uniform, float value) {
    glUniform1f(location(uniform), value);
}

void ShaderProgram::set(const char* uniform, Vec2 value) {
    glUniform2fv(location(uniform), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* uniform, Vec3 value) {
    glUniform3fv(location(uniform), 1, glm::value_ptr(value));
}

void ShaderProgram::set(const char* uniform, Vec4 value) {
    glUniform4fv(location(uniform), 1, glm::value_ptr(value));
}

// GL_FALSE means no transposing: glm already stores matrices by column, as GL expects.
void ShaderProgram::set(const char* uniform, const Mat4& value) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::set(const char* uniform, const glm::mat3& value) {
    glUniformMatrix3fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

// The count is in vectors, not floats: 4 reads 12 floats. Since values[0] is read even for a count
// of 0, the pointer must refer to at least one element.
void ShaderProgram::setArray(const char* uniform, const Vec3* values, int count) {
    glUniform3fv(location(uniform), count, glm::value_ptr(values[0]));
}

void ShaderProgram::setArray(const char* uniform, const float* values, int count) {
    glUniform1fv(location(uniform), count, values);
}

}  // namespace dw
