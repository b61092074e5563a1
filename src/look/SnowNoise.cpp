/*
 * Sums three octaves of value noise into one byte per texel. Each octave hashes the corners of a
 * lattice cell and blends between them, and the lattice wraps at its period, so opposite edges of
 * the tile join without a seam.
 */
#include "look/SnowNoise.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

float lattice(int x, int y, int period, uint32_t seed) {
    auto wrap = [period](int value) {
        // C++ `%` keeps the sign, hence the added period: with period 4, -1 becomes 3 and 4
        // becomes 0.
        return static_cast<uint32_t>((value % period + period) % period);
    };
    uint32_t hash = wrap(x) * 73856093u ^ wrap(y) * 19349663u ^ seed * 83492791u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    return static_cast<float>(hash & 0xffffu) / 65535.0f;
}

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, which hides creases at cell borders.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// One octave: `period` lattice cells across the tile, blended smoothly between them.
float octave(float u, float v, int period, uint32_t seed) {
    float x = u * static_cast<float>(period);
    float y = v * static_cast<float>(period);
    int cellX = static_cast<int>(std::floor(x));
    int cellY = static_cast<int>(std::floor(y));
    float fx = smooth(x - static_cast<float>(cellX));
    float fy = smooth(y - static_cast<float>(cellY));
    float top =
        std::lerp(lattice(cellX, cellY, period, seed), lattice(cellX + 1, cellY, period, seed), fx);
    float bottom = std::lerp(lattice(cellX, cellY + 1, period, seed),
                             lattice(cellX + 1, cellY + 1, period, seed), fx);
    return std::lerp(top, bottom, fy);
}

}  // namespace

std::vector<uint8_t> SnowNoise::build(int size, uint32_t seed) {
    std::vector<uint8_t> texels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            // Dividing by `size` keeps u below 1, so the last column does not repeat the first.
            float u = static_cast<float>(column) / static_cast<float>(size);
            float v = static_cast<float>(row) / static_cast<float>(size);
            // The weights add up to 1, keeping the sum within 0 to 1.
            float value = octave(u, v, 4, seed) * 0.5f + octave(u, v, 8, seed + 1) * 0.3f +
                          octave(u, v, 32, seed + 2) * 0.2f;
            texels[static_cast<size_t>(row * size + column)] =
                static_cast<uint8_t>(std::clamp(std::lround(value * 255.0f), 0l, 255l));
        }
    }
    return texels;
}

}  // namespace dw
