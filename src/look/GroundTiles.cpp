#include "look/GroundTiles.h"

namespace dw {

namespace {

constexpr int kStride = GroundTiles::kCells + 1;
// Neighbouring cells of one kind go as one quad up to this many a side: every triangle edge
// costs the software renderer blocks of pixels shaded twice. The rim light is worked out at
// the corners, so a quad must not grow so large that it strays from the true curve.
constexpr int kLongestBlock = 16;
static_assert(kStride * kStride <= 65536, "corners are 16-bit indices");

size_t indexOf(GroundShading shading) {
    return static_cast<size_t>(shading);
}

std::vector<float> gridPoints() {
    std::vector<float> plane;
    plane.reserve(static_cast<size_t>(kStride * kStride * 2));
    for (int row = 0; row < kStride; ++row) {
        for (int column = 0; column < kStride; ++column) {
            plane.push_back(0.5f -
                            static_cast<float>(column) / static_cast<float>(GroundTiles::kCells));
            plane.push_back(0.5f -
                            static_cast<float>(row) / static_cast<float>(GroundTiles::kCells));
        }
    }
    return plane;
}

}  // namespace

GroundTiles::GroundTiles()
    : plane_(gridPoints()), outside_(static_cast<size_t>(kStride * kStride)), points_(plane_) {
    const size_t all = static_cast<size_t>(kCells * kCells * 6);
    for (std::vector<std::uint16_t>& corners : corners_) {
        corners.reserve(all);
    }
    upload_.reserve(all);
}

void GroundTiles::sort(const CoverageGrid* prints, const CoverageGrid& shadows,
                       const Mat4& clipFromPlane) {
    markOutside(clipFromPlane);
    for (std::vector<std::uint16_t>& corners : corners_) {
        corners.clear();
    }
    cells_.fill(0);
    std::array<Block, kCells> open{};
    for (int row = 0; row < kCells; ++row) {
        std::array<bool, kCells> continued{};
        Block run;
        // A run of one kind along this row goes on the block above it when it spans the same
        // columns; otherwise it starts a block of its own.
        auto endRun = [&] {
            if (run.columns == 0) {
                return;
            }
            Block& above = open[static_cast<size_t>(run.column)];
            if (above.columns == run.columns && above.shading == run.shading &&
                above.rows < kLongestBlock) {
                ++above.rows;
            } else {
                addBlock(above);
                above = run;
            }
            continued[static_cast<size_t>(run.column)] = true;
            run = {};
        };
        for (int column = 0; column < kCells; ++column) {
            const int corner = row * kStride + column;
            const std::uint8_t outside = outside_[static_cast<size_t>(corner)] &
                                         outside_[static_cast<size_t>(corner + 1)] &
                                         outside_[static_cast<size_t>(corner + kStride)] &
                                         outside_[static_cast<size_t>(corner + kStride + 1)];
            if (outside != 0) {
                // Wholly beyond one side of the view: nothing of it shows.
                endRun();
                continue;
            }
            GroundShading shading = GroundShading::Plain;
            if (!prints || prints->marked(column, row)) {
                shading = GroundShading::Pressed;
            } else if (shadows.marked(column, row)) {
                shading = GroundShading::Shaded;
            }
            ++cells_[indexOf(shading)];
            if (run.columns > 0 && (run.shading != shading || run.columns == kLongestBlock)) {
                endRun();
            }
            if (run.columns == 0) {
                run = {shading, column, row, 0, 1};
            }
            ++run.columns;
        }
        endRun();
        for (size_t column = 0; column < open.size(); ++column) {
            if (!continued[column]) {
                addBlock(open[column]);
                open[column] = {};
            }
        }
    }
    for (const Block& block : open) {
        addBlock(block);
    }
    upload_.clear();
    for (size_t kind = 0; kind < corners_.size(); ++kind) {
        first_[kind] = upload_.size();
        upload_.insert(upload_.end(), corners_[kind].begin(), corners_[kind].end());
    }
    points_.upload(upload_);
}

// Which sides of the view each grid point lies beyond, one bit per clip plane.
void GroundTiles::markOutside(const Mat4& clipFromPlane) {
    for (size_t point = 0; point < outside_.size(); ++point) {
        const Vec4 clip =
            clipFromPlane * Vec4{plane_[point * 2], 0.0f, plane_[point * 2 + 1], 1.0f};
        std::uint8_t sides = 0;
        for (int axis = 0; axis < 3; ++axis) {
            sides |= static_cast<std::uint8_t>((clip[axis] < -clip.w ? 1 : 0) << (axis * 2));
            sides |= static_cast<std::uint8_t>((clip[axis] > clip.w ? 1 : 0) << (axis * 2 + 1));
        }
        outside_[point] = sides;
    }
}

// One quad over a block of cells.
void GroundTiles::addBlock(const Block& block) {
    if (block.columns == 0) {
        return;
    }
    const int first = block.row * kStride + block.column;
    const int below = first + block.rows * kStride;
    const auto topLeft = static_cast<std::uint16_t>(first);
    const auto topRight = static_cast<std::uint16_t>(first + block.columns);
    const auto bottomLeft = static_cast<std::uint16_t>(below);
    const auto bottomRight = static_cast<std::uint16_t>(below + block.columns);
    std::vector<std::uint16_t>& corners = corners_[indexOf(block.shading)];
    corners.insert(corners.end(),
                   {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

void GroundTiles::draw(GroundShading shading) const {
    const size_t kind = indexOf(shading);
    points_.draw(first_[kind], corners_[kind].size());
}

int GroundTiles::cells(GroundShading shading) const {
    return cells_[indexOf(shading)];
}

}  // namespace dw
