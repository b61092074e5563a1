#include "platform/canvas/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

static_assert(CoverageGrid::kCells == 64, "a row of cells is one 64-bit word");

// The cell holding texture coordinate `at`, kept on the grid.
int cellOf(float at) {
    const float cell = std::floor(at * static_cast<float>(CoverageGrid::kCells));
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(CoverageGrid::kCells - 1)));
}

}  // namespace

void CoverageGrid::clear() {
    rows_.fill(0);
    empty_ = true;
}

void CoverageGrid::mark(Vec2 low, Vec2 high) {
    // Whatever lies wholly beyond the texture draws nothing into it.
    if (high.x < 0.0f || high.y < 0.0f || low.x > 1.0f || low.y > 1.0f || !(low.x <= high.x) ||
        !(low.y <= high.y)) {
        return;
    }
    const int first = cellOf(low.x);
    const int last = cellOf(high.x);
    const std::uint64_t columns =
        (last == kCells - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1) &
        ~((std::uint64_t{1} << first) - 1);
    for (int row = cellOf(low.y); row <= cellOf(high.y); ++row) {
        rows_[static_cast<size_t>(row)] |= columns;
    }
    empty_ = false;
}

bool CoverageGrid::marked(int column, int row) const {
    if (column < 0 || row < 0 || column >= kCells || row >= kCells) {
        return false;
    }
    return (rows_[static_cast<size_t>(row)] >> column & 1u) != 0;
}

}  // namespace dw
