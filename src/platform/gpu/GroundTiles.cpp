#include "platform/gpu/GroundTiles.h"

namespace dw {

namespace {

constexpr int kStride = GroundTiles::kCells + 1;
static_assert(kStride * kStride <= 65536, "corners are 16-bit indices");

size_t indexOf(GroundShading shading) {
    return static_cast<size_t>(shading);
}

}  // namespace

GroundTiles::GroundTiles() {
    std::vector<float> plane;
    plane.reserve(static_cast<size_t>(kStride * kStride * 2));
    for (int row = 0; row < kStride; ++row) {
        for (int column = 0; column < kStride; ++column) {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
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

void GroundTiles::sort(const CoverageGrid* prints, const CoverageGrid& shadows) {
    for (std::vector<std::uint16_t>& corners : corners_) {
        corners.clear();
    }
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            GroundShading shading = GroundShading::Plain;
            if (!prints || prints->marked(column, row)) {
                shading = GroundShading::Pressed;
            } else if (shadows.marked(column, row)) {
                shading = GroundShading::Shaded;
            }
            const auto corner = static_cast<std::uint16_t>(row * kStride + column);
            const auto right = static_cast<std::uint16_t>(corner + 1);
            const auto below = static_cast<std::uint16_t>(corner + kStride);
            const auto across = static_cast<std::uint16_t>(below + 1);
            corners_[indexOf(shading)].insert(corners_[indexOf(shading)].end(),
                                              {corner, right, across, corner, across, below});
        }
    }
    upload_.clear();
    for (size_t kind = 0; kind < corners_.size(); ++kind) {
        first_[kind] = upload_.size();
        upload_.insert(upload_.end(), corners_[kind].begin(), corners_[kind].end());
    }
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(upload_.size() * sizeof(std::uint16_t)), upload_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GroundTiles::draw(GroundShading shading) const {
    const size_t kind = indexOf(shading);
    if (corners_[kind].empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners_[kind].size()), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first_[kind] * sizeof(std::uint16_t)));
    glBindVertexArray(0);
}

int GroundTiles::cells(GroundShading shading) const {
    return static_cast<int>(corners_[indexOf(shading)].size() / 6);
}

}  // namespace dw
