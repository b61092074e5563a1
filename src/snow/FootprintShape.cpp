/*
 * Draws a boot print as one byte of pressure a texel, row by row from v = 0. Each texel is sampled
 * at its centre against two soft ellipses, and the stronger one counts.
 */
#include "snow/FootprintShape.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

// 1 inside the ellipse, falling to 0 over a soft rim of `softness` (in ellipse radii).
float ellipse(float u, float v, float centreU, float centreV, float radiusU, float radiusV,
              float softness) {
    float du = (u - centreU) / radiusU;
    float dv = (v - centreV) / radiusV;
    float reach = std::sqrt(du * du + dv * dv);
    // With a softness of 0.35, a reach up to 0.65 gives 1, 0.825 gives 0.5, and 1 or more gives 0.
    return std::clamp((1.0f - reach) / softness, 0.0f, 1.0f);
}

}  // namespace

std::vector<uint8_t> FootprintShape::build(int size) {
    std::vector<uint8_t> texels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(size);
            float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(size);
            float sole = ellipse(u, v, 0.5f, 0.66f, 0.28f, 0.26f, 0.35f);
            float heel = ellipse(u, v, 0.5f, 0.2f, 0.2f, 0.15f, 0.35f);
            // The heel ends at v = 0.35 and the sole begins at 0.4, which leaves an empty gap
            // between them.
            float press = std::max(sole, heel);
            texels[static_cast<size_t>(row * size + column)] =
                static_cast<uint8_t>(std::lround(press * 255.0f));
        }
    }
    return texels;
}

}  // namespace dw
