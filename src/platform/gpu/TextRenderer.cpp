/*
 * Lays styled spans out on one line, draws them with SDL_ttf and uploads the composed line as a
 * single GL texture. texture() looks in the cache by key() and on a miss runs spans() and
 * render(), which calls layout(); measure() uses the same spans() and layout() without drawing, so
 * both agree on the size. Textures are deleted by the callback given to the cache, so a GL context
 * must be current when it runs.
 */
#include "platform/gpu/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace dw {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

GLuint upload(const SDL_Surface& rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // SDL pads rows; the pitch, not the width, says where the next row starts.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length counts pixels of four bytes: a pitch of 1024 gives 256.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba.pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.w, rgba.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.pixels);
    // Unpack state belongs to the context, so a leftover row length would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter needs mipmaps; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

TextRenderer::TextRenderer(const std::string& fontFamily)
    : fonts_(fontFamily),
      cache_(kCacheCapacity, [](TextTexture& done) { glDeleteTextures(1, &done.texture); }) {}

std::vector<TextSpan> TextRenderer::spans(const UiText& text) const {
    TextSpan base;
    base.bold = text.bold;
    base.pixelSize = FontLibrary::clampSize(static_cast<int>(std::lround(text.pixelHeight)));
    // Opacity is left out here and in key(), so texts that differ only in alpha share one texture.
    base.color = Vec4(Vec3(text.color), 1.0f);
    std::vector<TextSpan> styled = RichText::parse(text.text, base);
    for (TextSpan& span : styled) {
        span.pixelSize = FontLibrary::clampSize(span.pixelSize);
    }
    return styled;
}

TextRenderer::Layout TextRenderer::layout(const std::vector<TextSpan>& spans) {
    Layout line;
    int descent = 0;
    for (const TextSpan& span : spans) {
        TTF_Font* font = fonts_.font(span.pixelSize, span.bold);
        int width = 0;
        TTF_SizeUTF8(font, span.text.c_str(), &width, nullptr);
        // Each x is the sum of the widths before it: widths 10 and 20 give x 0 and 10, and a line
        // width of 30.
        line.x.push_back(line.width);
        line.width += width;
        line.baseline = std::max(line.baseline, TTF_FontAscent(font));
        // SDL_ttf gives descent as a negative number. Ascent and descent take their maxima
        // separately: ascents 20 and 30 with descents 8 and 5 make a baseline of 30 and a height
        // of 38.
        descent = std::max(descent, -TTF_FontDescent(font));
    }
    line.height = line.baseline + descent;
    return line;
}

Vec2 TextRenderer::measure(const UiText& text) {
    Layout line = layout(spans(text));
    return {static_cast<float>(line.width), static_cast<float>(line.height)};
}

// Rounds height and colour as spans() and render() do, so texts that would draw alike share an
// entry. The raw text comes last, so a bar inside it cannot be taken for a separator.
std::string TextRenderer::key(const UiText& text) {
    char style[96];
    std::snprintf(style, sizeof(style), "%d|%d|%02x%02x%02x|",
                  static_cast<int>(std::lround(text.pixelHeight)), text.bold ? 1 : 0,
                  channel(text.color.r), channel(text.color.g), channel(text.color.b));
    return style + text.text;
}

const TextTexture* TextRenderer::texture(const UiText& text) {
    if (text.text.empty()) {
        return nullptr;
    }
    std::string name = key(text);
    if (TextTexture* cached = cache_.find(name)) {
        return cached->texture != 0 ? cached : nullptr;
    }
    return &cache_.insert(name, render(spans(text)));
}

TextTexture TextRenderer::render(const std::vector<TextSpan>& spans) {
    Layout line = layout(spans);
    if (line.width <= 0 || line.height <= 0) {
        return {};
    }
    Surface composed(
        SDL_CreateRGBSurfaceWithFormat(0, line.width, line.height, 32, SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    SDL_FillRect(composed.get(), nullptr, 0);
    for (size_t index = 0; index < spans.size(); ++index) {
        const TextSpan& span = spans[index];
        TTF_Font* font = fonts_.font(span.pixelSize, span.bold);
        SDL_Color color{channel(span.color.r), channel(span.color.g), channel(span.color.b),
                        channel(span.color.a)};
        Surface drawn(TTF_RenderUTF8_Blended(font, span.text.c_str(), color), &SDL_FreeSurface);
        if (!drawn) {
            continue;
        }
        // Spans sit side by side on one baseline; copying keeps their alpha as drawn.
        SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
        // Lowers smaller fonts onto the shared baseline: a baseline of 30 and an ascent of 20 put
        // the span 10 pixels down.
        SDL_Rect place{line.x[index], line.baseline - TTF_FontAscent(font), drawn->w, drawn->h};
        SDL_BlitSurface(drawn.get(), nullptr, composed.get(), &place);
    }
    // RGBA32 means the byte order R, G, B, A on any endianness, which is what upload() tells GL to
    // read.
    Surface rgba(SDL_ConvertSurfaceFormat(composed.get(), SDL_PIXELFORMAT_RGBA32, 0),
                 &SDL_FreeSurface);
    if (!rgba) {
        return {};
    }
    return {upload(*rgba), rgba->w, rgba->h};
}

}  // namespace dw
