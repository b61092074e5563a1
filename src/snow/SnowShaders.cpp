#include "snow/SnowShaders.h"

namespace dw {

void SnowShaders::registerIn(ShaderRegistry& shaders) {
    // Prints are pressed with culling off, so the quads may wind either way.
    const ShaderInfo snow[] = {
        {.name = kFootprint,
         .shading = QuadShading::StampMax,
         .textureProperty = kFootprintShape,
         .cullsBackFaces = false,
         .use = ShaderUse::Mesh},
        {.name = kSnowGround,
         .shading = QuadShading::None,
         .textureProperty = kSnowGroundPath,
         .cullsBackFaces = true,
         .use = ShaderUse::Surface},
    };
    for (const ShaderInfo& shader : snow) {
        if (!shaders.find(shader.name).valid()) {
            shaders.add(shader);
        }
    }
}

}  // namespace dw
