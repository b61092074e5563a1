/*
 * Splits the ground plane into cells and draws them by the kind of shading they need. The corner
 * grid is uploaded once; sort() then rebuilds only the indices, dropping cells outside the view
 * and joining neighbours of one kind into longer quads. All kinds share one index buffer, with
 * first_ telling where each begins. draw() relies on the lists and offsets of the latest sort(),
 * so that has to run first.
 */
#include "platform/gpu/GroundTiles.h"

namespace dw {

namespace {

// A row of cells has one more corner than it has cells.
constexpr int kStride = GroundTiles::kCells + 1;
// Cells of one kind side by side along a row go as one quad, up to this many: the rim light
// is worked out at the corners, so a quad must stay short for it to follow the true curve.
constexpr int kLongestRun = 8;
static_assert(kStride * kStride <= 65536, "corners are 16-bit indices");

size_t indexOf(GroundShading shading) {
    return static_cast<size_t>(shading);
}

}  // namespace

GroundTiles::GroundTiles() : outside_(static_cast<size_t>(kStride * kStride)) {
    std::vector<float>& plane = plane_;
    plane.reserve(static_cast<size_t>(kStride * kStride * 2));
    for (int row = 0; row < kStride; ++row) {
        for (int column = 0; column < kStride; ++column) {
            // Column 0 lies at x = 0.5 and the last at -0.5, so x falls as the column grows; z
            // does the same by row.
            plane.push_back(0.5f - static_cast<float>(column) / static_cast<float>(kCells));
            plane.push_back(0.5f - static_cast<float>(row) / static_cast<float>(kCells));
        }
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plane.size() * sizeof(float)),
                 plane.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Bound while the vertex array is, which stores the binding; sort() and draw() then reach this
    // buffer by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    // The worst case is a quad of six indices for each cell, so these lists do not have to grow
    // during a sort.
    const size_t all = static_cast<size_t>(kCells * kCells * 6);
    for (std::vector<std::uint16_t>& corners : corners_) {
        corners.reserve(all);
    }
    upload_.reserve(all);
}

GroundTiles::~GroundTiles() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GroundTiles::sort(const CoverageGrid* prints, const CoverageGrid& shadows,
                       const Mat4& clipFromPlane) {
    // Must come first, as the loop below reads the side bits of the grid points.
    markOutside(clipFromPlane);
    for (std::vector<std::uint16_t>& corners : corners_) {
        corners.clear();
    }
    cells_.fill(0);
    for (int row = 0; row < kCells; ++row) {
        Run run;
        for (int column = 0; column < kCells; ++column) {
            const int corner = row * kStride + column;
            // A bit survives the AND only if all four corners lie beyond the same side. Corners of
            // 1, 1, 5 and 1 give 1 and the cell is dropped; 1 and 2 give 0, since the cell may
            // cross the view between them.
            const std::uint8_t outside = outside_[static_cast<size_t>(corner)] &
                                         outside_[static_cast<size_t>(corner + 1)] &
                                         outside_[static_cast<size_t>(corner + kStride)] &
                                         outside_[static_cast<size_t>(corner + kStride + 1)];
            if (outside != 0) {
                // Wholly beyond one side of the view: nothing of it shows.
                addRun(run);
                // The gap ends the run, so that no quad stretches across the skipped cells.
                run = {};
                continue;
            }
            GroundShading shading = GroundShading::Plain;
            if (!prints || prints->marked(column, row)) {
                shading = GroundShading::Pressed;
            } else if (shadows.marked(column, row)) {
                shading = GroundShading::Shaded;
            }
            // Counts visible cells, not quads, so joining them into runs does not change what
            // cells() returns.
            ++cells_[indexOf(shading)];
            // Twenty cells of one kind in a row become quads of 8, 8 and 4.
            if (run.length > 0 && run.shading == shading && run.length < kLongestRun) {
                ++run.length;
                continue;
            }
            addRun(run);
            run = {shading, corner, 1};
        }
        // The row's last run is still open here; runs never go on into the next row.
        addRun(run);
    }
    upload_.clear();
    for (size_t kind = 0; kind < corners_.size(); ++kind) {
        // If the first two lists hold 12 and 6 indices, the second starts at 12 and a third at 18.
        first_[kind] = upload_.size();
        upload_.insert(upload_.end(), corners_[kind].begin(), corners_[kind].end());
    }
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(upload_.size() * sizeof(std::uint16_t)), upload_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Which sides of the view each grid point lies beyond, one bit per clip plane.
void GroundTiles::markOutside(const Mat4& clipFromPlane) {
    for (size_t point = 0; point < outside_.size(); ++point) {
        // Compared with w rather than divided by it, so points behind the eye need no special
        // case.
        const Vec4 clip =
            clipFromPlane * Vec4{plane_[point * 2], 0.0f, plane_[point * 2 + 1], 1.0f};
        std::uint8_t sides = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Bits 0 and 1 are for x below -w and above w, 2 and 3 for y, 4 and 5 for z. With w =
            // 2, x = -3 sets bit 0 and z = 5 sets bit 5, which makes 33.
            sides |= static_cast<std::uint8_t>((clip[axis] < -clip.w ? 1 : 0) << (axis * 2));
            sides |= static_cast<std::uint8_t>((clip[axis] > clip.w ? 1 : 0) << (axis * 2 + 1));
        }
        outside_[point] = sides;
    }
}

// One quad over a run of cells along a row.
void GroundTiles::addRun(const Run& run) {
    if (run.length == 0) {
        return;
    }
    // A run of 3 from corner 0 uses corners 0 and 3, and the same two one row on: kStride and
    // kStride + 3.
    const auto corner = static_cast<std::uint16_t>(run.first);
    const auto right = static_cast<std::uint16_t>(run.first + run.length);
    const auto below = static_cast<std::uint16_t>(corner + kStride);
    const auto across = static_cast<std::uint16_t>(right + kStride);
    std::vector<std::uint16_t>& corners = corners_[indexOf(run.shading)];
    corners.insert(corners.end(), {corner, right, across, corner, across, below});
}

void GroundTiles::draw(GroundShading shading) const {
    const size_t kind = indexOf(shading);
    if (corners_[kind].empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    // The last argument is a byte offset into the bound index buffer, hence the factor of the
    // index size.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners_[kind].size()), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first_[kind] * sizeof(std::uint16_t)));
    glBindVertexArray(0);
}

int GroundTiles::cells(GroundShading shading) const {
    return cells_[indexOf(shading)];
}

}  // namespace dw
