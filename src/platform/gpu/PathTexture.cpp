/*
 * Makes sampled textures and the off-screen targets built on them. The constructor joins a new
 * texture, and a depth buffer when asked for, to a framebuffer, clears it and goes back to the
 * default framebuffer. Later bindTarget turns drawing to it, and the caller binds another target
 * when done.
 */
#include "platform/gpu/PathTexture.h"

#include <stdexcept>

namespace dw {

GLuint makeSampledTexture(int width, int height, ColorFormat format, const void* texels) {
    const bool single = format == ColorFormat::R8;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows come without padding: at GL's default alignment of 4, a 5-texel R8 row would be read as
    // 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, width, height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // GL's default minifying filter needs mipmaps, so with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

PathTexture::PathTexture(int width, int height, ColorFormat format, int depthBits)
    : width_(width), height_(height) {
    texture_ = makeSampledTexture(width, height, format, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Only whether depthBits is above 0 counts: 24 also gets a 16-bit buffer.
    if (depthBits > 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glViewport(0, 0, width, height);
    // Storage made without texels holds undefined values until this clear.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | (depthBits > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("a render texture's framebuffer is incomplete");
    }
}

PathTexture::~PathTexture() {
    glDeleteFramebuffers(1, &framebuffer_);
    if (depth_ != 0) {
        glDeleteRenderbuffers(1, &depth_);
    }
    glDeleteTextures(1, &texture_);
}

void PathTexture::bindTarget() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of the framebuffer's state, so it is set with each bind.
    glViewport(0, 0, width_, height_);
}

}  // namespace dw
