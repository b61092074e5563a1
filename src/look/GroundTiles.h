#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "look/GroundShading.h"
#include "platform/canvas/CoverageGrid.h"
#include "platform/gpu/IndexedPoints.h"
#include "platform/math/Math.h"

namespace dw {

// The snow ground's plane as a grid of cells, one per cell of a CoverageGrid over the path
// texture; each frame sorts the cells by how they must be shaded and draws each kind at once.
// Cell (column, row) covers path texels u in [column, column + 1] / kCells and v likewise,
// which is the plane's local x = 0.5 - u, z = 0.5 - v (y = 0). Around the plane lies a skirt
// of plain snow one plane size wide on every side, so that a wide view finds ground past the
// plane's edges. Needs a current GL context.
class GroundTiles {
public:
    static constexpr int kCells = CoverageGrid::kCells;

    GroundTiles();

    // Sorts the cells in view (`clipFromPlane` takes the plane's local points to clip space):
    // where `prints` are marked (everywhere when null, and then Pressed) they are Pressed where
    // `shadows` are marked too and PressedInSun elsewhere, else where `shadows` are marked
    // Shaded, else Plain; and uploads the result.
    void sort(const CoverageGrid* prints, const CoverageGrid& shadows, const Mat4& clipFromPlane);
    // Draws the cells of one kind with whatever program is in use; its vertex attribute 0 is
    // the plane's local (x, z).
    void draw(GroundShading shading) const;
    // Cells of one kind drawn by the last sort.
    int cells(GroundShading shading) const;
    // Draws the skirt's cells in view (plain snow) with whatever program is in use.
    void drawSkirt() const;
    // The skirt's cells drawn by the last sort.
    int skirtCells() const;

private:
    // Cells of one kind in a rectangle, from cell (column, row); none when `columns` is 0.
    struct Block {
        GroundShading shading = GroundShading::Plain;
        int column = 0;
        int row = 0;
        int columns = 0;
        int rows = 0;
    };

    void markOutside(const Mat4& clipFromPlane);
    void sortSkirt();
    void addBlock(const Block& block);
    void triangulate(const Block& block);
    // The grid points on one side of a block, from `from` (included) toward `to` (left out),
    // `step` apart, that are some block's corner.
    void sideCorners(int from, int to, int step, std::vector<std::uint16_t>& chain) const;

    // The grid points' local (x, z), and the sides of the view each lies beyond.
    std::vector<float> plane_;
    std::vector<std::uint8_t> outside_;
    // This sort's blocks, and which grid points are one of their corners.
    std::vector<Block> blocks_;
    std::vector<std::uint8_t> cornerOf_;
    std::vector<std::uint16_t> leftTop_;
    std::vector<std::uint16_t> bottomRight_;
    IndexedPoints points_;
    // Triangle corners of each kind's cells, one list after the other in the index buffer.
    std::array<std::vector<std::uint16_t>, kGroundShadings> corners_;
    std::array<size_t, kGroundShadings> first_{};
    std::array<int, kGroundShadings> cells_{};
    std::vector<std::uint16_t> skirt_;
    size_t skirtFirst_ = 0;
    int skirtCells_ = 0;
    std::vector<std::uint16_t> upload_;
};

}  // namespace dw
