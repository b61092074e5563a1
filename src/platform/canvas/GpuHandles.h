// Handles to what the GPU holds for behaviours: textures, shaders and materials.
#pragma once

#include <cstdint>

namespace dw {

// A handle is a place in its backend's table and the generation of that place when the handle
// was made: once the record goes, its place may be taken again, and the old handle, whose
// generation no longer matches, finds nothing instead of the newcomer. The default names
// nothing.
template <class Tag>
struct GpuHandle {
    int value = -1;
    std::uint32_t generation = 0;
    bool valid() const { return value >= 0; }
    bool operator==(const GpuHandle& other) const = default;
};

using TextureId = GpuHandle<struct TextureTag>;
using ShaderId = GpuHandle<struct ShaderTag>;
using MaterialId = GpuHandle<struct MaterialTag>;

enum class ColorFormat { Rgba8, R8 };

}  // namespace dw
