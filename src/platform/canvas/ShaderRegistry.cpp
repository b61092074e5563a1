/*
 * Shaders sit in registration order and a handle is an index into them, so finding by name scans
 * the list while resolving a handle is one bounds check.
 */
#include "platform/canvas/ShaderRegistry.h"

#include <stdexcept>

namespace dw {

ShaderId ShaderRegistry::add(ShaderInfo shader) {
    if (shader.name.empty()) {
        throw std::invalid_argument("a shader needs a name");
    }
    // Checked before anything is stored, so a refused shader leaves the registry unchanged.
    if (find(shader.name).valid()) {
        throw std::invalid_argument("the shader name \"" + shader.name + "\" is taken");
    }
    shaders_.push_back(std::move(shader));
    return ShaderId{static_cast<int>(shaders_.size() - 1)};
}

ShaderId ShaderRegistry::find(std::string_view name) const {
    for (std::size_t i = 0; i < shaders_.size(); ++i) {
        if (shaders_[i].name == name) {
            return ShaderId{static_cast<int>(i)};
        }
    }
    return {};
}

const ShaderInfo* ShaderRegistry::info(ShaderId id) const {
    // The generation is not compared: with two shaders, values 0 and 1 resolve and 2 gives null.
    if (!id.valid() || static_cast<std::size_t>(id.value) >= shaders_.size()) {
        return nullptr;
    }
    return &shaders_[static_cast<std::size_t>(id.value)];
}

}  // namespace dw
