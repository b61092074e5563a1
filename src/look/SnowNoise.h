#pragma once

#include <cstdint>
#include <vector>

namespace dw {

// A tiling single-channel value noise, `size` x `size`, that gives the snow its soft drifts.
class SnowNoise {
public:
    static std::vector<uint8_t> build(int size, uint32_t seed);
};

}  // namespace dw
