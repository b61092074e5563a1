#include "platform/gpu/PathTexture.h"

#include <stdexcept>

#include "platform/gpu/FootprintShape.h"
#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

constexpr int kShapeSize = 64;
constexpr int kFloatsPerVertex = 4;
// Corner i of a stamp takes this texture coordinate of the footprint image.
constexpr float kShapeCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
constexpr int kTriangleCorners[6] = {0, 1, 2, 0, 2, 3};

GLuint makeTexture(GLint format, GLenum layout, int size, const void* texels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, size, size, 0, layout, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

PathTexture::PathTexture()
    : program_("footprint", ShaderSources::footprintVertex(), ShaderSources::footprintFragment()) {
    texture_ = makeTexture(GL_RGBA8, GL_RGBA, kSize, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the path texture framebuffer is incomplete");
    }
    std::vector<uint8_t> shape = FootprintShape::build(kShapeSize);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    shape_ = makeTexture(GL_R8, GL_RED, kShapeSize, shape.data());
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
}

PathTexture::~PathTexture() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    glDeleteTextures(1, &shape_);
}

void PathTexture::fillVertices(const std::vector<SnowQuad>& footprints) {
    vertices_.clear();
    for (const SnowQuad& quad : footprints) {
        for (int corner : kTriangleCorners) {
            vertices_.insert(vertices_.end(), {quad.corners[corner].x, quad.corners[corner].y,
                                               kShapeCorners[corner][0], kShapeCorners[corner][1]});
        }
    }
}

void PathTexture::redraw(const std::vector<SnowQuad>& footprints) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (footprints.empty()) {
        return;
    }
    fillVertices(footprints);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Overlapping prints press no deeper than the deepest of them.
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
    program_.use();
    program_.set("uFootShape", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shape_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
}

void PathTexture::bindTexture(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace dw
