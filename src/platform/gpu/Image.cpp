/*
 * Reads single pixels out of a tightly packed RGBA picture and saves the whole picture as a PNG
 * through stb_image_write.
 */
#include "platform/gpu/Image.h"

#include <stb/stb_image_write.h>

namespace dw {

std::array<uint8_t, 4> Image::pixel(int x, int y) const {
    // Nothing is checked here: x and y must lie inside the picture.
    size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool Image::writePng(const std::string& path) const {
    // The writer gets a bare pointer and reads width * height * 4 bytes from it, so the buffer
    // must hold that many.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace dw
