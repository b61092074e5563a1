/*
 * Uploads a mesh once and draws runs of instances of it from a buffer shared with others. The
 * constructor records the whole vertex layout in a vertex array, so draw() needs little more than
 * to bind it. GLES 3.0 cannot start at a given instance, so draw() moves the instance pointers
 * instead, and remembers where they point to skip the move when it can.
 */
#include "platform/gpu/GpuMesh.h"

#include <iterator>

#include "platform/gpu/MeshInstance.h"

namespace dw {

namespace {

const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void vertexAttribute(GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offset));
}

// The model matrix takes four consecutive locations, one for each column, as an attribute holds at
// most four floats.
constexpr GLuint kInstanceAttributes[] = {kModelAttribute,     kModelAttribute + 1,
                                          kModelAttribute + 2, kModelAttribute + 3,
                                          kColorAttribute,     kExtraAttribute};

// Points the instance attributes at the record `first`: GLES 3.0 has no base instance.
void pointInstances(size_t first) {
    // The vertex array and the instance buffer must both be bound, because each pointer call
    // records the current GL_ARRAY_BUFFER. For first = 2, the matrix's second column is read from
    // 2 * sizeof(MeshInstance) + sizeof(Vec4).
    const size_t base = first * sizeof(MeshInstance);
    const size_t offsets[] = {0,
                              sizeof(Vec4),
                              2 * sizeof(Vec4),
                              3 * sizeof(Vec4),
                              offsetof(MeshInstance, color),
                              offsetof(MeshInstance, extra)};
    for (size_t i = 0; i < std::size(kInstanceAttributes); ++i) {
        glVertexAttribPointer(kInstanceAttributes[i], 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              byteOffset(base + offsets[i]));
    }
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer)
    : instanceBuffer_(instanceBuffer),
      indexCount_(static_cast<GLsizei>(data.indices.size())),
      boundsMin_(data.boundsMin()),
      boundsMax_(data.boundsMax()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    vertexAttribute(kPositionAttribute, 3, offsetof(MeshVertex, position));
    vertexAttribute(kNormalAttribute, 3, offsetof(MeshVertex, normal));
    vertexAttribute(kPaintAttribute, 4, offsetof(MeshVertex, paint));
    vertexAttribute(kBoneAttribute, 1, offsetof(MeshVertex, bone));
    // The instance attributes stay switched on and stepped per instance in the vertex array:
    // a draw only moves their pointers, and only when it starts at another record (in the
    // browser each GL call is a call into JavaScript).
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint location : kInstanceAttributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // Record 0 agrees with the initial pointedFirst_, so a first draw from 0 moves nothing.
    pointInstances(0);
    // The vertex array stores this binding, so it has to be made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The instance buffer is not deleted: it was passed in and other meshes may draw from it.
GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::draw(size_t first, size_t count) const {
    if (count == 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    if (first != pointedFirst_) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        pointInstances(first);
        // Must change together with the pointers, or a later draw would skip a needed move and
        // show the wrong instances.
        pointedFirst_ = first;
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace dw
