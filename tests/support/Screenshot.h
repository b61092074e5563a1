/*
 * Decodes an image file into memory once, on construction, so tests can look up pixel colours or
 * search around a point. Rows are packed without padding, three bytes per pixel.
 */
#pragma once

#include <stb/stb_image.h>

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace dw::test_support {

// A PNG the game wrote, read back as RGB pixels.
struct Shot {
    int width = 0;
    int height = 0;
    // Stays empty when the file can't be loaded, so check it before reading pixels.
    std::vector<unsigned char> pixels;

    explicit Shot(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (data) {
            pixels.assign(data, data + static_cast<std::size_t>(width) * height * 3);
            stbi_image_free(data);
        }
    }
    Vec3 at(int x, int y) const {
        // No range check here: callers keep x and y inside the image. With width 160, pixel (2, 1)
        // starts at byte 486.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Whether any pixel within `radius` of (x, y) passes `test`.
    template <class Test>
    bool near(Vec2 point, int radius, Test test) const {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(point.x) + dx;
                const int y = static_cast<int>(point.y) + dy;
                // The bounds come first, so a point near the border searches only the part inside
                // the image.
                if (x >= 0 && y >= 0 && x < width && y < height && test(at(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }
};

}  // namespace dw::test_support
