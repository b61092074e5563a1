// The shaders behaviours can find by name, and what each does when it draws immediate quads.
#pragma once

#include <string>
#include <vector>

namespace dw {

// How a shader's immediate-mode pass writes a pixel.
enum class QuadShading {
    // Not drawable as immediate quads (a shader for meshes).
    None,
    // The first channel of its stamp texture, at the quad's texture coordinate, written to all
    // four channels; overlapping quads keep the largest value (max blending).
    StampMax,
};

struct ShaderInfo {
    std::string name;
    QuadShading shading = QuadShading::None;
    // The texture property the immediate pass samples (StampMax), or the one a mesh reads.
    std::string textureProperty;
    bool cullsBackFaces = false;
};

class GpuShaders {
public:
    static constexpr const char* kFootprint = "Brask/Nivello/FootTex";
    static constexpr const char* kFootprintShape = "_FootShape";
    static constexpr const char* kSnowGround = "Snow/Ground";
    static constexpr const char* kSnowGroundPath = "_PathTex";

    static const std::vector<ShaderInfo>& all();
};

}  // namespace dw
