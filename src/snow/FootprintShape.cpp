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
            // The print keeps to the middle of its quad: a foot that is down for a few frames
            // stamps it again a little further on each frame, and a print that filled its quad
            // ran into the next one as a groove. It stays wide and long enough to cover a path
            // texel wherever it falls, or a standing figure would leave no print. The rim is
            // firm so that the prints keep their edges.
            float sole = ellipse(u, v, 0.5f, 0.62f, 0.2f, 0.17f, 0.2f);
            float heel = ellipse(u, v, 0.5f, 0.3f, 0.14f, 0.08f, 0.2f);
            float press = std::max(sole, heel);
            texels[static_cast<size_t>(row * size + column)] =
                static_cast<uint8_t>(std::lround(press * 255.0f));
        }
    }
    return texels;
}

}  // namespace dw
