#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gpu/CoverageGrid.h"
#include "platform/gpu/Gl.h"
#include "platform/gpu/GroundShading.h"

namespace dw {

// The snow ground's plane as a grid of cells, one per cell of a CoverageGrid over the path
// texture; each frame sorts the cells by how they must be shaded and draws each kind at once.
// Cell (column, row) covers path texels u in [column, column + 1] / kCells and v likewise,
// which is the plane's local x = 0.5 - u, z = 0.5 - v (y = 0). Needs a current GL context.
class GroundTiles {
public:
    static constexpr int kCells = CoverageGrid::kCells;

    GroundTiles();
    ~GroundTiles();
    GroundTiles(const GroundTiles&) = delete;
    GroundTiles& operator=(const GroundTiles&) = delete;

    // Sorts the cells: where `prints` are marked (everywhere when null) they are Pressed, else
    // where `shadows` are marked Shaded, else Plain; and uploads the result.
    void sort(const CoverageGrid* prints, const CoverageGrid& shadows);
    // Draws the cells of one kind with whatever program is in use; its vertex attribute 0 is
    // the plane's local (x, z).
    void draw(GroundShading shading) const;
    int cells(GroundShading shading) const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    // Triangle corners of each kind's cells, one list after the other in the index buffer.
    std::array<std::vector<std::uint16_t>, kGroundShadings> corners_;
    std::array<size_t, kGroundShadings> first_{};
    std::vector<std::uint16_t> upload_;
};

}  // namespace dw
