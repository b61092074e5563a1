#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // The GL program.
    std::uint32_t id() const { return program_; }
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
    // GL types in the header would bring GL to every layer that draws with a program.
    std::int32_t location(const char* uniform);
    std::uint32_t compile(std::uint32_t stage, const std::string& source) const;

    std::string name_;
    std::uint32_t program_ = 0;
    // Uniforms are set by name every frame: the transparent hash finds a name given as text
    // without making a string of it (long names would allocate each time).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> locations_;
};

}  // namespace dw
