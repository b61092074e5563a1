#pragma once

#include <string>

#include "look/GroundShading.h"

namespace dw {

// GLSL ES 3.00 sources of the snow ground's programs, one pair per way a cell is shaded; lit
// by the renderer's own lighting (ShaderSources::lighting).
class GroundShaders {
public:
    static std::string vertex(GroundShading shading);
    static std::string fragment(GroundShading shading);
};

}  // namespace dw
