#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gpu/Gl.h"
#include "platform/math/Math.h"

namespace dw {

// A linked GLSL ES program; construction throws std::runtime_error with the compiler's log.
class ShaderProgram {
public:
    ShaderProgram(const std::string& name, const std::string& vertexSource,
                  const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    GLuint id() const { return program_; }
    const std::string& name() const { return name_; }

    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, Vec2 value);
    void set(const char* uniform, Vec3 value);
    void set(const char* uniform, Vec4 value);
    void set(const char* uniform, const Mat4& value);
    void set(const char* uniform, const glm::mat3& value);
    void setArray(const char* uniform, const Vec3* values, int count);
    void setArray(const char* uniform, const float* values, int count);

private:
    GLint location(const char* uniform);
    GLuint compile(GLenum stage, const std::string& source) const;

    std::string name_;
    GLuint program_ = 0;
    // Uniforms are set by name every frame: the transparent hash finds a name given as text
    // without making a string of it (long names would allocate each time).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace dw
