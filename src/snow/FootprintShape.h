#pragma once

#include <cstdint>
#include <vector>

namespace dw {

// The image of one boot print, a single channel of `size` x `size` texels: a sole toward
// v = 1 and a heel toward v = 0 with a gap between them, in the middle half of the image,
// firm at the rim, empty around it.
class FootprintShape {
public:
    static std::vector<uint8_t> build(int size);
};

}  // namespace dw
