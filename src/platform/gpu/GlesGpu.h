#pragma once

#include <memory>
#include <vector>

#include "platform/canvas/Gpu.h"
#include "platform/canvas/HandleTable.h"
#include "platform/gpu/Gl.h"
#include "platform/gpu/PathTexture.h"
#include "platform/gpu/ShaderProgram.h"

namespace dw {

// The window's GPU for behaviours: real render textures (framebuffer objects) and the stamp
// pass of StampMax shaders, drawn at once on the current GLES context. Needs a current context;
// throws std::runtime_error if the stamp program cannot be built.
class GlesGpu final : public Gpu {
public:
    GlesGpu();
    ~GlesGpu() override;

    TextureId makeTexture(int width, int height, ColorFormat format,
                          const std::vector<std::uint8_t>& texels) override;
    TextureId makeRenderTexture(int width, int height, ColorFormat format, int depthBits) override;
    bool makeResident(TextureId texture) override;
    void releaseTexture(TextureId texture) override;
    bool readPixels(TextureId texture, std::vector<std::uint8_t>& rgba) override;
    std::uint32_t nativeTexture(TextureId texture) const override;
    // Null for a texture that is not a render texture.
    const CoverageGrid* coverage(TextureId texture) const override;
    void setRenderTarget(TextureId texture) override;
    void clear(bool depth, bool color, Vec4 colour) override;
    // After the context was lost and restored (a browser drops it under memory pressure),
    // when every GL object is gone: makes the shader and buffers again, each picture from the
    // texels it was made with, and each render texture anew, empty, at its next use. Every
    // handle stays valid.
    void remake();

protected:
    void drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) override;
    bool targetReady() const override;

private:
    struct Texture {
        int width = 0;
        int height = 0;
        ColorFormat format = ColorFormat::Rgba8;
        int depthBits = 0;
        bool alive = true;
        bool renderTarget = false;
        GLuint sampled = 0;
        // A picture's texels, to make it again after the context is lost.
        std::vector<std::uint8_t> texels;
        std::unique_ptr<PathTexture> target;
    };

    void makeQuadBuffers();

    std::unique_ptr<ShaderProgram> stampProgram_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<float> vertices_;
    HandleTable<Texture, TextureId> textures_;
    TextureId target_;
};

}  // namespace dw
