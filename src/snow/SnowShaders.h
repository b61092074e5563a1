#pragma once

#include "platform/canvas/ShaderRegistry.h"

namespace dw {

// The shaders the snow draws with, by the names its scene files and behaviours use: the
// footprint stamp pressed into the path texture, and the ground that shows it (drawn in the
// window by the look's snow ground layer).
class SnowShaders {
public:
    static constexpr const char* kFootprint = "Brask/Nivello/FootTex";
    static constexpr const char* kFootprintShape = "_FootShape";
    static constexpr const char* kSnowGround = "Snow/Ground";
    static constexpr const char* kSnowGroundPath = "_PathTex";

    // Adds both to a GPU's shaders at start-up; a name already there is left as it was.
    static void registerIn(ShaderRegistry& shaders);
};

}  // namespace dw
