#pragma once

#include <vector>

#include "platform/gpu/Gl.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/gpu/ShaderProgram.h"

namespace dw {

// Effect particles as soft round quads that face the camera, all in one draw.
class ParticleBatch {
public:
    ParticleBatch();
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    // Blends over what is drawn, tested against but not writing depth.
    void draw(const std::vector<ParticleDraw>& particles, const Mat4& view,
              const Mat4& viewProjection);

private:
    void fill(const std::vector<ParticleDraw>& particles, const Mat4& view);
    void growIndices(size_t quads);

    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    size_t indexedQuads_ = 0;
    std::vector<float> vertices_;
};

}  // namespace dw
