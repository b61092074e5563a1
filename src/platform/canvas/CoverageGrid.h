#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Math.h"

namespace dw {

// Where something may show on a unit square, such as the prints of a path texture over its
// (u, v) or the shadows on the ground: a coarse grid of cells, each marked once anything came
// near it since the last clear. The ground does the costly shading only in marked cells, so
// a mark may be generous but never missing.
class CoverageGrid {
public:
    // Fine enough that a print's few texels and the sampling reach around them mark little
    // more than they cover: at 64 a side the costly shading took about a third more pixels.
    static constexpr int kCells = 128;

    void clear();
    // Marks every cell the box from `low` to `high` (unit-square coordinates) touches.
    void mark(Vec2 low, Vec2 high);
    void markAll() { mark(Vec2{0.0f}, Vec2{1.0f}); }
    bool marked(int column, int row) const;
    bool empty() const { return empty_; }

private:
    static constexpr int kWordBits = 64;
    static constexpr int kWords = kCells / kWordBits;

    // One bit per column, kWords words per row.
    std::array<std::array<std::uint64_t, kWords>, kCells> rows_{};
    bool empty_ = true;
};

}  // namespace dw
