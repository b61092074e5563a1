#pragma once

#include <string>
#include <vector>

#include "platform/gpu/FontLibrary.h"
#include "platform/gpu/Gl.h"
#include "platform/gpu/LruCache.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/gpu/RichText.h"

namespace dw {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Turns interface texts into textures with SDL_ttf, keeping the recently drawn ones.
class TextRenderer {
public:
    static constexpr size_t kCacheCapacity = 256;

    explicit TextRenderer(const std::string& fontFamily = "DejaVu Sans");

    // Width and height in pixels of the text's line box, tags applied; (0, 0) when empty.
    Vec2 measure(const UiText& text);
    // The text drawn in its colours with straight alpha; nullptr when there is nothing to draw.
    const TextTexture* texture(const UiText& text);
    size_t cachedCount() const { return cache_.size(); }

private:
    struct Layout {
        std::vector<int> x;
        int width = 0;
        int height = 0;
        int baseline = 0;
    };

    std::vector<TextSpan> spans(const UiText& text) const;
    Layout layout(const std::vector<TextSpan>& spans);
    TextTexture render(const std::vector<TextSpan>& spans);
    static std::string key(const UiText& text);

    FontLibrary fonts_;
    LruCache<TextTexture> cache_;
};

}  // namespace dw
