/*
 * Shrinks an 8-bit single-channel picture step by step, feeding each finished level back in as the
 * source of the next until one texel is left. The filter indexes its source by width and height
 * alone, so the base is checked against them before the first step.
 */
#include "platform/gpu/GreyMipmaps.h"

#include <algorithm>
#include <stdexcept>

namespace dw {

namespace {

GreyMipmaps::Level halve(const std::vector<std::uint8_t>& above, int width, int height) {
    GreyMipmaps::Level level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.texels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height));
    auto at = [&](int x, int y) {
        return static_cast<int>(
            above[static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                  static_cast<size_t>(std::min(x, width - 1))]);
    };
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // A side of 1 has no second row or column, so the clamp in `at` reads the same texel
            // twice. An odd side above 1 leaves its last one out: width 5 gives 2 texels, taken
            // from columns 0 to 3.
            const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                            at(2 * x + 1, 2 * y + 1);
            // Adding 2 before the division rounds to nearest: a sum of 6 gives 2, where plain
            // division would give 1.
            level.texels[static_cast<size_t>(y) * static_cast<size_t>(level.width) +
                         static_cast<size_t>(x)] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
    return level;
}

}  // namespace

std::vector<GreyMipmaps::Level> GreyMipmaps::below(const std::vector<std::uint8_t>& base, int width,
                                                   int height) {
    if (width < 0 || height < 0 ||
        base.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("mipmaps need a base of width x height texels");
    }
    std::vector<Level> levels;
    int aboveWidth = width;
    int aboveHeight = height;
    while (aboveWidth > 1 || aboveHeight > 1) {
        // By value: the push below may move the level it was halved from.
        Level level = halve(levels.empty() ? base : levels.back().texels, aboveWidth, aboveHeight);
        aboveWidth = level.width;
        aboveHeight = level.height;
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace dw
