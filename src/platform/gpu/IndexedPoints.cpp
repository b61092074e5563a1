/*
 * Keeps fixed 2D points and a replaceable list of 16-bit triangle corners in GL buffers behind one
 * vertex array. The constructor fills the points once, upload() swaps the corners, and draw()
 * renders a slice of them, so an upload must come before the first draw.
 */
#include "platform/gpu/IndexedPoints.h"

#include "platform/gpu/Gl.h"

namespace dw {

IndexedPoints::IndexedPoints(const std::vector<float>& planeXy) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(planeXy.size() * sizeof(float)),
                 planeXy.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The vertex array records this binding, so upload() and draw() reach the index buffer by
    // binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

IndexedPoints::~IndexedPoints() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void IndexedPoints::upload(const std::vector<std::uint16_t>& corners) {
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(corners.size() * sizeof(std::uint16_t)), corners.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void IndexedPoints::draw(std::size_t first, std::size_t count) const {
    if (count == 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    // GL takes the start as a byte offset into the index buffer: first = 6 becomes 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint16_t)));
    glBindVertexArray(0);
}

}  // namespace dw
