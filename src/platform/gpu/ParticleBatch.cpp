/*
 * Expands each particle into a camera-facing quad on the CPU and draws the whole list with one
 * indexed call. Every non-empty draw rebuilds the vertices from the view matrix and uploads them
 * anew, while the indices stay on the GPU and are rewritten only when more quads are needed than
 * they cover. The vertex array set up in the constructor ties both buffers to the attributes.
 */
#include "platform/gpu/ParticleBatch.h"

#include <algorithm>
#include <cstdint>

#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

// Position (3), corner (2) and colour (4), so 36 bytes a vertex; the constructor's offsets 0, 3
// and 5 and the order in fill must agree with this.
constexpr int kFloatsPerVertex = 9;
constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

void attribute(GLuint location, GLint size, size_t floatOffset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(floatOffset * sizeof(float)));
}

}  // namespace

ParticleBatch::ParticleBatch()
    : program_("particle", ShaderSources::particleVertex(), ShaderSources::particleFragment()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    attribute(0, 3, 0);
    attribute(1, 2, 3);
    attribute(2, 4, 5);
    // The vertex array records this binding, so it has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
}

ParticleBatch::~ParticleBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// Corners run from -1 to 1, so size is half the quad's side: 0.1 gives 0.2 across.
void ParticleBatch::fill(const std::vector<ParticleDraw>& particles, const Mat4& view) {
    // The camera's right and up in world space are the first two rows of its view rotation.
    Vec3 right{view[0][0], view[1][0], view[2][0]};
    Vec3 up{view[0][1], view[1][1], view[2][1]};
    vertices_.clear();
    for (const ParticleDraw& particle : particles) {
        for (const auto& corner : kCorners) {
            Vec3 at = particle.position + (right * corner[0] + up * corner[1]) * particle.size;
            vertices_.insert(vertices_.end(),
                             {at.x, at.y, at.z, corner[0], corner[1], particle.color.r,
                              particle.color.g, particle.color.b, particle.color.a});
        }
    }
}

// Capacity at least doubles, so slowly rising counts seldom upload: 11 quads asked of a buffer for
// 10 make it 20, or 120 indices.
void ParticleBatch::growIndices(size_t quads) {
    if (quads <= indexedQuads_) {
        return;
    }
    indexedQuads_ = std::max(quads, indexedQuads_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(indexedQuads_ * 6);
    for (uint32_t quad = 0; quad < indexedQuads_; ++quad) {
        uint32_t first = quad * 4;
        // Two triangles share a diagonal: quad 1 gets 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void ParticleBatch::draw(const std::vector<ParticleDraw>& particles, const Mat4& view,
                         const Mat4& viewProjection) {
    if (particles.empty()) {
        return;
    }
    fill(particles, view);
    glBindVertexArray(vertexArray_);
    growIndices(particles.size());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    program_.use();
    program_.set("uViewProjection", viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles go in list order, unsorted; if they wrote depth, a near one would cut out farther
    // ones drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT,
                   nullptr);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace dw
