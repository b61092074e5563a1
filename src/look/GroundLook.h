#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

// How the snow ground is painted: two colours blended by a tiling noise, darkening toward the
// track colour where it is pressed, with dents `dentDepth` deep in its lighting.
struct GroundLook {
    // Single-channel texels, noiseSize x noiseSize, repeating every ten world units.
    int noiseSize = 1;
    std::vector<std::uint8_t> noise{128};
    Vec3 lowColor{0.85f};
    Vec3 highColor{0.95f};
    Vec3 trackColor{0.6f};
    float dentDepth = 5.0f;
};

}  // namespace dw
