// The shaders behaviours can find by name, registered at start-up by the game, and what each
// does when it draws immediate quads.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/canvas/GpuHandles.h"

namespace dw {

// How a shader's immediate-mode pass writes a pixel.
enum class QuadShading {
    // Not drawable as immediate quads (a shader for meshes).
    None,
    // The first channel of its stamp texture, at the quad's texture coordinate, written to all
    // four channels; overlapping quads keep the largest value (max blending).
    StampMax,
};

// Who draws what a mesh renderer shows with the shader in the window.
enum class ShaderUse {
    // The renderer draws it as a mesh, lit like every other.
    Mesh,
    // A render layer draws it: the scene view hands it over as one of the frame's surfaces.
    Surface,
};

struct ShaderInfo {
    std::string name{};
    QuadShading shading = QuadShading::None;
    // The texture property the immediate pass samples (StampMax), or the one a mesh reads.
    std::string textureProperty{};
    bool cullsBackFaces = false;
    ShaderUse use = ShaderUse::Mesh;
};

// A shader is never released, so its handle stays good for the registry's life; records keep
// their address as more are added (queued batches point at them).
class ShaderRegistry {
public:
    // Throws std::invalid_argument when the name is empty or taken.
    ShaderId add(ShaderInfo shader);
    // None when no shader has that name.
    ShaderId find(std::string_view name) const;
    // Null for none or a handle from another registry's range.
    const ShaderInfo* info(ShaderId id) const;
    std::size_t size() const { return shaders_.size(); }

private:
    std::deque<ShaderInfo> shaders_;
};

}  // namespace dw
