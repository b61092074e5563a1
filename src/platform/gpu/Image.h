#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

// An RGBA picture, 8 bits per channel, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    std::array<uint8_t, 4> pixel(int x, int y) const;
    // False (and nothing written) when the file cannot be written or the image is empty.
    bool writePng(const std::string& path) const;
};

}  // namespace dw
