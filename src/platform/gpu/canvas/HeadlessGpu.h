// The GPU of headless runs, tests and benchmarks: textures are arrays in memory and quads are
// rasterised on the CPU by the rules GLES follows (pixel centres, linear filtering clamped at
// the edge, unsigned-normalised rounding), so they come out as the GLES backend draws them.
#pragma once

#include "platform/gpu/canvas/Gpu.h"

namespace dw {

class HeadlessGpu final : public Gpu {
public:
    TextureId makeTexture(int width, int height, ColorFormat format,
                          const std::vector<std::uint8_t>& texels) override;
    TextureId makeRenderTexture(int width, int height, ColorFormat format, int depthBits) override;
    bool makeResident(TextureId texture) override;
    void releaseTexture(TextureId texture) override;
    bool readPixels(TextureId texture, std::vector<std::uint8_t>& rgba) override;
    void setRenderTarget(TextureId texture) override;
    void clear(bool depth, bool color, Vec4 colour) override;

    // Texels of a texture that are not all zero (every channel counted together).
    int litTexels(TextureId texture) const;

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
        std::vector<std::uint8_t> texels;
        std::vector<std::uint16_t> depth;
    };

    TextureId add(Texture texture);
    Texture* find(TextureId id);
    const Texture* find(TextureId id) const;
    // False (and nothing drawn) for a quad that is not a parallelogram.
    bool drawParallelogram(Texture& target, const Texture& stamp, const QuadVertex* quad,
                           const QuadPass& pass);
    void drawTriangle(Texture& target, const Texture& stamp, const QuadVertex& a,
                      const QuadVertex& b, const QuadVertex& c, const QuadPass& pass);

    std::vector<Texture> textures_;
    TextureId target_;
};

}  // namespace dw
