/*
 * Keeps one mesh in GL buffers and draws many copies of it in a single instanced call. The
 * constructor uploads vertices and indices and stores their layout in the vertex array. The
 * per-instance layout is set on each draw, because it depends on where the wanted records start in
 * the instance buffer. Those records must be in that buffer before draw is called.
 */
#include "platform/gpu/GpuMesh.h"

#include "platform/gpu/MeshInstance.h"

namespace dw {

namespace {

// With a buffer bound, GL reads this pointer argument as a byte offset into it.
const void* byteOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void vertexAttribute(GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offset));
}

void instanceAttribute(GLuint location, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          byteOffset(offset));
    // Steps once per instance rather than once per vertex.
    glVertexAttribDivisor(location, 1);
}

// Points the instance attributes at the record `first`: GLES 3.0 has no base instance.
void pointInstances(size_t first) {
    size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix takes four attribute locations, a Vec4 each, and these offsets need it at the
        // start of MeshInstance. For first = 3, column 2 starts 3 records plus 32 bytes in.
        instanceAttribute(kModelAttribute + column, base + column * sizeof(Vec4));
    }
    instanceAttribute(kColorAttribute, base + offsetof(MeshInstance, color));
    instanceAttribute(kExtraAttribute, base + offsetof(MeshInstance, extra));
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
    // The vertex array records this binding, so it must be made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The instance buffer came from outside and is not deleted here.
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
    // Each attribute pointer keeps the buffer bound when it is set, so this comes before
    // pointInstances.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    pointInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace dw
