/*
 * Checks which cells of a CoverageGrid are marked by a box given in the coordinates of the unit
 * square. Each table case marks one box on a fresh grid, and markedBox reads the grid back cell by
 * cell and reduces the marks to their outer bounds for comparison. A second test follows one grid
 * through several marks, a clear and a markAll.
 */
#include <gtest/gtest.h>

#include "platform/canvas/CoverageGrid.h"

namespace dw {
namespace {

constexpr float kCell = 1.0f / CoverageGrid::kCells;
constexpr int kLast = CoverageGrid::kCells - 1;

// The marked cells as (first column, first row, last column, last row); all -1 when none.
std::array<int, 4> markedBox(const CoverageGrid& grid) {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int row = 0; row < CoverageGrid::kCells; ++row) {
        for (int column = 0; column < CoverageGrid::kCells; ++column) {
            if (!grid.marked(column, row)) {
                continue;
            }
            // The first marked cell sets all four numbers. Without this the minimums would stay at
            // -1, since no column or row is smaller.
            if (box[0] < 0) {
                box = {column, row, column, row};
            }
            box = {std::min(box[0], column), std::min(box[1], row), std::max(box[2], column),
                   std::max(box[3], row)};
        }
    }
    return box;
}

TEST(CoverageGrid, ABoxMarksExactlyTheCellsItTouches) {
    struct Case {
        const char* what;
        Vec2 low;
        Vec2 high;
        std::array<int, 4> cells;
    };
    // Corners are written as cell numbers times kCell, so 3.5 to 6.5 touches columns 3 to 6. A box
    // reaching past the square is cut to it: -0.3 to half a cell leaves column 0. A high edge of
    // exactly 1 still falls in the last column. A box wholly outside marks nothing, and neither
    // does one whose low x of 0.5 exceeds its high x of 0.4.
    const Case cases[] = {
        {.what = "inside one cell",
         .low = {3.2f * kCell, 5.5f * kCell},
         .high = {3.8f * kCell, 5.6f * kCell},
         .cells = {3, 5, 3, 5}},
        {.what = "across cells",
         .low = {3.5f * kCell, 5.5f * kCell},
         .high = {6.5f * kCell, 7.5f * kCell},
         .cells = {3, 5, 6, 7}},
        {.what = "across the two words of a row",
         .low = {62.5f * kCell, 1.5f * kCell},
         .high = {64.5f * kCell, 1.5f * kCell},
         .cells = {62, 1, 64, 1}},
        {.what = "a point",
         .low = {10.5f * kCell, 0.5f * kCell},
         .high = {10.5f * kCell, 0.5f * kCell},
         .cells = {10, 0, 10, 0}},
        {.what = "over the edges",
         .low = {-0.3f, 1.0f - 0.5f * kCell},
         .high = {0.5f * kCell, 1.4f},
         .cells = {0, kLast, 0, kLast}},
        {.what = "the last column",
         .low = {1.0f - 0.1f * kCell, 12.5f * kCell},
         .high = {1.0f, 12.5f * kCell},
         .cells = {kLast, 12, kLast, 12}},
        {.what = "the whole square",
         .low = {-1.0f, -1.0f},
         .high = {2.0f, 2.0f},
         .cells = {0, 0, kLast, kLast}},
        {.what = "wholly beyond",
         .low = {1.01f, 0.2f},
         .high = {1.5f, 0.3f},
         .cells = {-1, -1, -1, -1}},
        {.what = "wholly below",
         .low = {0.2f, -0.5f},
         .high = {0.3f, -0.01f},
         .cells = {-1, -1, -1, -1}},
        {.what = "upside down",
         .low = {0.5f, 0.5f},
         .high = {0.4f, 0.6f},
         .cells = {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        CoverageGrid grid;
        grid.mark(c.low, c.high);
        EXPECT_EQ(markedBox(grid), c.cells) << c.what;
        EXPECT_EQ(grid.empty(), c.cells[0] < 0) << c.what;
    }
}

TEST(CoverageGrid, MarksAddUpUntilTheGridIsCleared) {
    CoverageGrid grid;
    grid.mark({0.0f, 0.0f}, {0.5f * kCell, 0.5f * kCell});
    grid.mark({2.5f * kCell, 2.5f * kCell}, {2.5f * kCell, 2.5f * kCell});
    EXPECT_TRUE(grid.marked(0, 0));
    EXPECT_TRUE(grid.marked(2, 2));
    // Cell (1, 1) lies inside the bounds around the two marks, so markedBox could not show that it
    // stayed clear; the cells are asked one by one instead.
    EXPECT_FALSE(grid.marked(1, 1));
    EXPECT_FALSE(grid.marked(-1, 0)) << "outside the grid is never marked";
    EXPECT_FALSE(grid.marked(0, CoverageGrid::kCells));
    grid.clear();
    EXPECT_TRUE(grid.empty());
    EXPECT_EQ(markedBox(grid)[0], -1);
    grid.markAll();
    // The parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(markedBox(grid), (std::array<int, 4>{0, 0, kLast, kLast}));
}

}  // namespace
}  // namespace dw
