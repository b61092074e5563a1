#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dw {

// Points of a plane uploaded once, as vertex attribute 0 (two floats each), and triangles over
// them by 16-bit index, uploaded again whenever they change: for a layer that draws a fixed
// grid in different pieces each frame. Needs a current GL context.
class IndexedPoints {
public:
    explicit IndexedPoints(const std::vector<float>& planeXy);
    ~IndexedPoints();
    IndexedPoints(const IndexedPoints&) = delete;
    IndexedPoints& operator=(const IndexedPoints&) = delete;

    // Replaces every triangle corner (three a triangle).
    void upload(const std::vector<std::uint16_t>& corners);
    // Corners [first, first + count) of the last upload, with whatever program is in use.
    void draw(std::size_t first, std::size_t count) const;

private:
    std::uint32_t vertexArray_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
};

}  // namespace dw
