#include "platform/canvas/GpuShaders.h"

namespace dw {

const std::vector<ShaderInfo>& GpuShaders::all() {
    // Prints are pressed with culling off, so the quads may wind either way.
    static const std::vector<ShaderInfo> shaders{
        {kFootprint, QuadShading::StampMax, kFootprintShape, false},
        {kSnowGround, QuadShading::None, kSnowGroundPath, true},
    };
    return shaders;
}

}  // namespace dw
