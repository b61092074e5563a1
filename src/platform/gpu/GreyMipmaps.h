#pragma once

#include <cstdint>
#include <vector>

namespace dw {

// The mip levels below a single-channel texture, built on the CPU. Each level halves the one
// above (never below one texel) and each texel is the rounded mean of the up to four under it.
// The software GL driver's glGenerateMipmap compiles a blit shader the first time it runs,
// a tenth of a second of start-up for a texture this small.
struct GreyMipmaps {
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> texels;
    };

    // Levels 1 to the 1 x 1 one; none for a 1 x 1 or empty base. Throws std::invalid_argument
    // if `base` is not width x height texels.
    static std::vector<Level> below(const std::vector<std::uint8_t>& base, int width, int height);
};

}  // namespace dw
