#pragma once

#include <vector>

#include "platform/gpu/Gl.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/gpu/ShaderProgram.h"

namespace dw {

// The snow ground's path texture: footprints pressed into a small render texture, redrawn from
// scratch whenever asked so that it holds exactly the stamps of that frame.
class PathTexture {
public:
    static constexpr int kSize = 256;

    PathTexture();
    ~PathTexture();
    PathTexture(const PathTexture&) = delete;
    PathTexture& operator=(const PathTexture&) = delete;

    // Leaves the path texture bound as the drawing target.
    void redraw(const std::vector<SnowQuad>& footprints);
    void bindTexture(GLenum unit) const;

private:
    void fillVertices(const std::vector<SnowQuad>& footprints);

    ShaderProgram program_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    GLuint shape_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<float> vertices_;
};

}  // namespace dw
