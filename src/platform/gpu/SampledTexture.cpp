/*
 * Makes one GL texture from raw texels, adjusts its filter and wrap modes at construction, and
 * deletes it on destruction.
 */
#include "platform/gpu/SampledTexture.h"

#include "platform/gpu/Gl.h"
#include "platform/gpu/PathTexture.h"

namespace dw {

SampledTexture::SampledTexture(int width, int height, ColorFormat format, const void* texels,
                               TextureWrap wrap, TextureFilter filter)
    : texture_(makeSampledTexture(width, height, format, texels)) {
    // These calls act on the bound texture, so both blocks rely on makeSampledTexture leaving the
    // new one bound; Linear and Clamp keep its settings.
    if (filter == TextureFilter::Nearest) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    if (wrap == TextureWrap::Repeat) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
}

SampledTexture::~SampledTexture() {
    glDeleteTextures(1, &texture_);
}

}  // namespace dw
