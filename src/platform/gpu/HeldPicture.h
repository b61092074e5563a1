#pragma once

#include "platform/gpu/Gl.h"
#include "platform/gpu/ShaderProgram.h"

namespace dw {

// One picture kept from the default framebuffer and laid back over later frames, whole screen,
// at a chosen opacity: what lets one set of frames give way to another without a cut. It holds
// a texture only while it keeps a picture, and costs nothing on a frame it is not drawn on.
// Needs a current GL context; throws std::runtime_error if its program cannot be made.
class HeldPicture {
public:
    HeldPicture();
    ~HeldPicture();
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;

    // Copies the framebuffer's colours now (for the back buffer, before the window swaps),
    // replacing what was kept. False when nothing could be kept.
    bool keep(int width, int height);
    // Lays the kept picture over the bound framebuffer's whole viewport; 1 covers it, 0 or no
    // picture kept draws nothing. True when it drew.
    bool draw(float opacity);
    void release();
    bool kept() const { return texture_ != 0; }

private:
    bool copyOnGpu(int width, int height);
    bool copyThroughMemory(int width, int height);
    void makeTexture(GLenum internalFormat, GLenum format, int width, int height,
                     const void* texels);

    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace dw
