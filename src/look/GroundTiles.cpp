#include "look/GroundTiles.h"

namespace dw {

namespace {

constexpr int kStride = GroundTiles::kCells + 1;
// Neighbouring cells of one kind go as one quad up to this many a side (a quarter of the
// plane): every triangle edge costs the software renderer blocks of pixels shaded twice. The
// rim light is worked out at the corners, so a quad must not grow so large that it strays
// from the true curve.
constexpr int kLongestBlock = GroundTiles::kCells / 4;
// Beyond each edge of the plane, plain snow reaches this many plane sizes further, in cells
// of this size (a plane's side in cells): a view wider than the plane is tall (a landscape screen)
// sees past its sides, and the sky there would show as a hole in the ground. The cells are as large
// as the plane's largest blocks, so the rim light strays no further from its curve than on the
// plane.
constexpr int kSkirtCellsPerPlane = GroundTiles::kCells / kLongestBlock;
constexpr int kSkirtPlanesOut = 1;
constexpr int kSkirtStride = kSkirtCellsPerPlane * (2 * kSkirtPlanesOut + 1) + 1;
// The skirt's first lattice column and row that lie on the plane's edge.
constexpr int kSkirtInner = kSkirtCellsPerPlane * kSkirtPlanesOut;
constexpr int kSkirtFirst = kStride * kStride;
static_assert(kSkirtFirst + kSkirtStride * kSkirtStride <= 65536, "corners are 16-bit indices");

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
    // The skirt's lattice, on the same lines as the plane's points where it meets them (the
    // same floats, so no crack opens along the plane's edge).
    for (int row = 0; row < kSkirtStride; ++row) {
        for (int column = 0; column < kSkirtStride; ++column) {
            plane.push_back(0.5f - static_cast<float>(column - kSkirtInner) /
                                       static_cast<float>(kSkirtCellsPerPlane));
            plane.push_back(0.5f - static_cast<float>(row - kSkirtInner) /
                                       static_cast<float>(kSkirtCellsPerPlane));
        }
    }
    return plane;
}

}  // namespace

GroundTiles::GroundTiles()
    : plane_(gridPoints()),
      outside_(plane_.size() / 2),
      cornerOf_(static_cast<size_t>(kStride * kStride)),
      points_(plane_) {
    // A block's triangles number its side points less two; the side points of all blocks are
    // at most each grid point four times.
    const size_t all = static_cast<size_t>(kStride * kStride * 4 * 3);
    blocks_.reserve(static_cast<size_t>(kCells * kCells));
    leftTop_.reserve(static_cast<size_t>(kStride * 2));
    bottomRight_.reserve(static_cast<size_t>(kStride * 2));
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
    blocks_.clear();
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
            if (!prints) {
                shading = GroundShading::Pressed;
            } else if (prints->marked(column, row)) {
                // The shadow lookup is a good part of the prints' shading: left out where no
                // shadow can fall.
                shading = shadows.marked(column, row) ? GroundShading::Pressed
                                                      : GroundShading::PressedInSun;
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
    // Blocks of different sizes meet where one's corner lies along another's side; a side
    // drawn as one edge past such a corner is a T-junction, which a rasteriser need not fill
    // exactly (pinholes). So every side goes through every corner on it, and neighbours share
    // each edge end to end.
    std::fill(cornerOf_.begin(), cornerOf_.end(), std::uint8_t{0});
    for (const Block& block : blocks_) {
        const int first = block.row * kStride + block.column;
        const int below = first + block.rows * kStride;
        for (const int corner : {first, first + block.columns, below, below + block.columns}) {
            cornerOf_[static_cast<size_t>(corner)] = 1;
        }
    }
    for (const Block& block : blocks_) {
        triangulate(block);
    }
    sortSkirt();
    upload_.clear();
    for (size_t kind = 0; kind < corners_.size(); ++kind) {
        first_[kind] = upload_.size();
        upload_.insert(upload_.end(), corners_[kind].begin(), corners_[kind].end());
    }
    skirtFirst_ = upload_.size();
    upload_.insert(upload_.end(), skirt_.begin(), skirt_.end());
    points_.upload(upload_);
}

// The skirt's cells not wholly beyond one side of the view; the plane's own are left out.
void GroundTiles::sortSkirt() {
    skirt_.clear();
    skirtCells_ = 0;
    for (int row = 0; row + 1 < kSkirtStride; ++row) {
        for (int column = 0; column + 1 < kSkirtStride; ++column) {
            const bool onPlane = row >= kSkirtInner && row < kSkirtInner + kSkirtCellsPerPlane &&
                                 column >= kSkirtInner &&
                                 column < kSkirtInner + kSkirtCellsPerPlane;
            if (onPlane) {
                continue;
            }
            const int corner = kSkirtFirst + row * kSkirtStride + column;
            const auto topLeft = static_cast<std::uint16_t>(corner);
            const auto topRight = static_cast<std::uint16_t>(corner + 1);
            const auto bottomLeft = static_cast<std::uint16_t>(corner + kSkirtStride);
            const auto bottomRight = static_cast<std::uint16_t>(corner + kSkirtStride + 1);
            if ((outside_[topLeft] & outside_[topRight] & outside_[bottomLeft] &
                 outside_[bottomRight]) != 0) {
                continue;
            }
            ++skirtCells_;
            skirt_.insert(skirt_.end(),
                          {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
        }
    }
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

void GroundTiles::addBlock(const Block& block) {
    if (block.columns > 0) {
        blocks_.push_back(block);
    }
}

void GroundTiles::sideCorners(int from, int to, int step, std::vector<std::uint16_t>& chain) const {
    for (int point = from; point != to; point += step) {
        if (point == from || cornerOf_[static_cast<size_t>(point)] != 0) {
            chain.push_back(static_cast<std::uint16_t>(point));
        }
    }
}

// The block's outline, through every corner on its sides, in triangles. The outline splits at
// its bottom-left and top-right corners into two chains, up the left side and along the top,
// and along the bottom and up the right side; the triangles zigzag between them, each taking
// the next point of the chain that lags. No triangle has all three points on one side (a
// chain's inner points never lie on the other chain's sides), so each piece of the outline is
// an edge of one. Without corners along its sides a block is the quad of before: two
// triangles split from top left to bottom right.
void GroundTiles::triangulate(const Block& block) {
    const int topLeft = block.row * kStride + block.column;
    const int topRight = topLeft + block.columns;
    const int bottomLeft = topLeft + block.rows * kStride;
    const int bottomRight = bottomLeft + block.columns;
    leftTop_.clear();
    bottomRight_.clear();
    // Rows grow toward the bottom, columns toward the right.
    sideCorners(bottomLeft, topLeft, -kStride, leftTop_);
    sideCorners(topLeft, topRight, 1, leftTop_);
    sideCorners(bottomLeft, bottomRight, 1, bottomRight_);
    sideCorners(bottomRight, topRight, -kStride, bottomRight_);
    leftTop_.push_back(static_cast<std::uint16_t>(topRight));
    bottomRight_.push_back(static_cast<std::uint16_t>(topRight));
    // How far along its chain a point lies, in cell sides from the bottom-left corner (the
    // same measure on both chains).
    auto along = [&](int point) {
        return (block.row + block.rows - point / kStride) + (point % kStride - block.column);
    };
    std::vector<std::uint16_t>& corners = corners_[indexOf(block.shading)];
    // Counter-clockwise as seen from above, like the quads of before.
    auto triangle = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        corners.insert(corners.end(), {a, b, c});
    };
    size_t up = 1;
    size_t across = 1;
    triangle(bottomRight_[across], leftTop_[0], leftTop_[up]);
    const size_t upLast = leftTop_.size() - 2;
    const size_t acrossLast = bottomRight_.size() - 2;
    while (up < upLast || across < acrossLast) {
        const bool takeUp =
            across == acrossLast ||
            (up < upLast && along(leftTop_[up + 1]) <= along(bottomRight_[across + 1]));
        if (takeUp) {
            triangle(bottomRight_[across], leftTop_[up], leftTop_[up + 1]);
            ++up;
        } else {
            triangle(bottomRight_[across], leftTop_[up], bottomRight_[across + 1]);
            ++across;
        }
    }
    triangle(bottomRight_[across], leftTop_[up], static_cast<std::uint16_t>(topRight));
}

void GroundTiles::draw(GroundShading shading) const {
    const size_t kind = indexOf(shading);
    points_.draw(first_[kind], corners_[kind].size());
}

int GroundTiles::cells(GroundShading shading) const {
    return cells_[indexOf(shading)];
}

void GroundTiles::drawSkirt() const {
    points_.draw(skirtFirst_, skirt_.size());
}

int GroundTiles::skirtCells() const {
    return skirtCells_;
}

}  // namespace dw
