// The GPU of headless runs, tests and benchmarks: textures are arrays in memory and quads are
// rasterised on the CPU by the rules GLES follows (pixel centres, linear filtering clamped at
// the edge, unsigned-normalised rounding), so they come out as the GLES backend draws them.
// Like a GPU it queues: clears and quads are recorded, in storage taken once, and carried out
// only when texels are read (or a queued target is sampled or released), so a frame whose
// picture nobody reads pays for the recording alone.
#pragma once

#include "platform/canvas/Gpu.h"
#include "platform/canvas/HandleTable.h"

namespace dw {

class HeadlessGpu final : public Gpu {
public:
    HeadlessGpu();

    TextureId makeTexture(int width, int height, ColorFormat format,
                          const std::vector<std::uint8_t>& texels) override;
    TextureId makeRenderTexture(int width, int height, ColorFormat format, int depthBits) override;
    bool makeResident(TextureId texture) override;
    void releaseTexture(TextureId texture) override;
    bool readPixels(TextureId texture, std::vector<std::uint8_t>& rgba) override;
    void setRenderTarget(TextureId texture) override;
    void clear(bool depth, bool color, Vec4 colour) override;

    // Texels of a texture that are not all zero (every channel counted together).
    int litTexels(TextureId texture);
    // Carries out every queued clear and quad now.
    void finish();

protected:
    void drawQuads(const QuadPass& pass, const std::vector<QuadVertex>& vertices) override;
    bool targetReady() const override;
    void recordQuads(const QuadPass& pass, std::size_t first, std::size_t count) override;
    bool holdsRecorded() const override { return !queued_.empty(); }
    void drawRecorded() override { finish(); }

private:
    struct Texture {
        int width = 0;
        int height = 0;
        ColorFormat format = ColorFormat::Rgba8;
        int depthBits = 0;
        bool alive = true;
        // A colour clear (of this colour) and a depth clear still to be carried out; they
        // come before every queued quad of the texture.
        bool colourCleared = false;
        bool depthCleared = false;
        std::uint8_t clearColour[4] = {0, 0, 0, 0};
        int queuedBatches = 0;
        std::vector<std::uint8_t> texels;
        std::vector<std::uint16_t> depth;

        bool queued() const { return colourCleared || queuedBatches > 0; }
    };
    struct QueuedBatch {
        TextureId target;
        QuadPass pass;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void carryOutClears(Texture& texture);
    void rasterise(Texture& target, const QuadPass& pass, const QuadVertex* vertices,
                   std::size_t count);
    // False (and nothing drawn) for a quad that is not a parallelogram.
    bool drawParallelogram(Texture& target, const Texture& stamp, const QuadVertex* quad,
                           const QuadPass& pass);
    void drawTriangle(Texture& target, const Texture& stamp, const QuadVertex& a,
                      const QuadVertex& b, const QuadVertex& c, const QuadPass& pass);

    HandleTable<Texture, TextureId> textures_;
    TextureId target_;
    std::vector<QueuedBatch> queued_;
};

}  // namespace dw
