#pragma once

#include <cstdint>

#include "platform/canvas/GpuHandles.h"

namespace dw {

// What a sampled texture does past its edge.
enum class TextureWrap { Clamp, Repeat };
// How a sampled texture is read between its texels: blending the four nearest, or taking the
// nearest one alone (cheaper on a software renderer).
enum class TextureFilter { Linear, Nearest };

// A GL texture a layer's programs sample, with no mipmaps; deleted with it. Needs a current GL
// context.
class SampledTexture {
public:
    // `texels`: width x height, rows from v = 0 up, 1 (R8) or 4 (Rgba8) bytes each.
    SampledTexture(int width, int height, ColorFormat format, const void* texels,
                   TextureWrap wrap = TextureWrap::Clamp,
                   TextureFilter filter = TextureFilter::Linear);
    ~SampledTexture();
    SampledTexture(const SampledTexture&) = delete;
    SampledTexture& operator=(const SampledTexture&) = delete;

    // The GL texture, as RenderPass::bindTexture takes it.
    std::uint32_t id() const { return texture_; }

private:
    std::uint32_t texture_ = 0;
};

}  // namespace dw
