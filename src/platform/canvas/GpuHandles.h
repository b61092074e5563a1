// Handles to what the GPU holds for behaviours: textures, shaders and materials.
#pragma once

namespace dw {

// A handle is an index into its backend's table; the default one names nothing.
template <class Tag>
struct GpuHandle {
    int value = -1;
    bool valid() const { return value >= 0; }
    bool operator==(const GpuHandle& other) const = default;
};

using TextureId = GpuHandle<struct TextureTag>;
using ShaderId = GpuHandle<struct ShaderTag>;
using MaterialId = GpuHandle<struct MaterialTag>;

enum class ColorFormat { Rgba8, R8 };

}  // namespace dw
