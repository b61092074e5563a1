#include "platform/canvas/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

static_assert(CoverageGrid::kCells % 64 == 0, "a row of cells is whole 64-bit words");

// The bits of one word's columns from `first` to `last` (columns of the whole row); none
// when the word lies outside them.
std::uint64_t wordColumns(int word, int first, int last) {
    const int low = std::max(first - word * 64, 0);
    const int high = std::min(last - word * 64, 63);
    if (low > high) {
        return 0;
    }
    const std::uint64_t upTo =
        high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << low) - 1);
}

// The cell holding texture coordinate `at`, kept on the grid.
int cellOf(float at) {
    const float cell = std::floor(at * static_cast<float>(CoverageGrid::kCells));
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(CoverageGrid::kCells - 1)));
}

}  // namespace

void CoverageGrid::clear() {
    rows_.fill({});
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
    std::array<std::uint64_t, kWords> columns{};
    for (int word = 0; word < kWords; ++word) {
        columns[static_cast<size_t>(word)] = wordColumns(word, first, last);
    }
    for (int row = cellOf(low.y); row <= cellOf(high.y); ++row) {
        for (int word = 0; word < kWords; ++word) {
            rows_[static_cast<size_t>(row)][static_cast<size_t>(word)] |=
                columns[static_cast<size_t>(word)];
        }
    }
    empty_ = false;
}

bool CoverageGrid::marked(int column, int row) const {
    if (column < 0 || row < 0 || column >= kCells || row >= kCells) {
        return false;
    }
    const std::uint64_t word =
        rows_[static_cast<size_t>(row)][static_cast<size_t>(column / kWordBits)];
    return (word >> (column % kWordBits) & 1u) != 0;
}

}  // namespace dw
