#pragma once

#include "platform/canvas/CoverageGrid.h"
#include "platform/canvas/GpuHandles.h"
#include "platform/gpu/Gl.h"

namespace dw {

// An off-screen render texture on GLES, such as one that trails are pressed into: a colour
// texture with an optional 16-bit depth buffer behind one framebuffer, and where on it
// anything was drawn since its colour was last cleared.
class PathTexture {
public:
    // Throws std::runtime_error when the framebuffer cannot be completed.
    PathTexture(int width, int height, ColorFormat format, int depthBits);
    ~PathTexture();
    PathTexture(const PathTexture&) = delete;
    PathTexture& operator=(const PathTexture&) = delete;

    // Makes it the drawing target, over its whole area.
    void bindTarget() const;
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    CoverageGrid& coverage() { return coverage_; }
    const CoverageGrid& coverage() const { return coverage_; }

private:
    int width_ = 0;
    int height_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    CoverageGrid coverage_;
};

// A GL texture made for sampling, linear and clamped at the edge.
GLuint makeSampledTexture(int width, int height, ColorFormat format, const void* texels);

}  // namespace dw
