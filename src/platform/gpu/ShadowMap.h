#pragma once

#include "platform/gpu/Gl.h"
#include "platform/math/Math.h"

namespace dw {

// The sun's depth map, compared in hardware (sampler2DShadow) with linear filtering.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map as the drawing target and clears it to the far plane.
    void begin() const;
    void bindTexture(GLenum unit) const;
    int size() const { return size_; }

    // Clip space of the sun to shadow-map texture coordinates and depth, all in 0..1.
    static Mat4 textureMatrix(const Mat4& lightViewProjection);

private:
    int size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace dw
