#include "platform/gpu/HeldPicture.h"

#include <cstdint>
#include <vector>

#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

// One triangle past the corners covers the viewport; its corners come from the vertex number,
// so it needs no buffer.
const char* const kVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
uniform sampler2D uPicture;
uniform float uOpacity;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, uOpacity); }
)";

void clearErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace

HeldPicture::HeldPicture()
    : program_("held picture", std::string(ShaderSources::header()) + kVertex,
               std::string(ShaderSources::header()) + kFragment) {
    // A vertex array of its own with no attributes: the default one may have arrays enabled
    // that WebGL would refuse to draw with.
    glGenVertexArrays(1, &vertexArray_);
}

HeldPicture::~HeldPicture() {
    release();
    glDeleteVertexArrays(1, &vertexArray_);
}

bool HeldPicture::keep(int width, int height) {
    if (width <= 0 || height <= 0) {
        release();
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    clearErrors();
    if (copyOnGpu(width, height)) {
        return true;
    }
    // A framebuffer the GPU will not copy from (a multisampled one, an unusual format) still
    // reads back.
    return copyThroughMemory(width, height);
}

// Three channels: every colour framebuffer holds them, with or without alpha, so the copy is
// allowed from any of them.
bool HeldPicture::copyOnGpu(int width, int height) {
    if (texture_ == 0 || width != width_ || height != height_) {
        makeTexture(GL_RGB8, GL_RGB, width, height, nullptr);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() == GL_NO_ERROR) {
        return true;
    }
    release();
    return false;
}

bool HeldPicture::copyThroughMemory(int width, int height) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    makeTexture(GL_RGBA8, GL_RGBA, width, height, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
        release();
        return false;
    }
    return true;
}

void HeldPicture::makeTexture(GLenum internalFormat, GLenum format, int width, int height,
                              const void* texels) {
    release();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, texels);
    // Drawn one texel to one pixel unless the window changed size meanwhile; then it stretches.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    width_ = width;
    height_ = height;
}

bool HeldPicture::draw(float opacity) {
    if (texture_ == 0 || !(opacity > 0.0f)) {
        return false;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Whole cover, most of a scene change, needs no blending: a software renderer then
    // spends a third less on it.
    if (opacity < 1.0f) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    program_.use();
    program_.set("uPicture", 0);
    program_.set("uOpacity", opacity < 1.0f ? opacity : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    return true;
}

void HeldPicture::release() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
        texture_ = 0;
    }
    width_ = 0;
    height_ = 0;
}

}  // namespace dw
