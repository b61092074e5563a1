/*
 * Draws interface items as quads, with one program for rects, one for text and a unit square
 * shared by both. draw() sets the blend state once and walks the list; drawRect() and drawText()
 * pass the box to cover in uBox and draw the square. Text pixels come from the TextRenderer, which
 * keeps ownership of its textures.
 */
#include "platform/gpu/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/ShaderSources.h"

namespace dw {

namespace {

// The corners run round the square in order, as the triangle fan needs.
constexpr float kQuad[8] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
// Rounded edges fade over a pixel, so the quad reaches a pixel past the rect.
constexpr float kEdge = 1.0f;

}  // namespace

UiPainter::UiPainter()
    : rectProgram_("ui rect", ShaderSources::uiVertex(), ShaderSources::uiRectFragment()),
      textProgram_("ui text", ShaderSources::uiVertex(), ShaderSources::uiTextFragment()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this buffer and format, so draw() has to bind only the array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

// The anchor is the middle of the box vertically, and its left, centre or right by alignment. A
// centred box of 101 by 20 anchored at (200, 50) starts at x 149.5, rounded to 150, and y 40.
Vec2 UiPainter::textOrigin(const UiText& text, Vec2 size) {
    float x = text.anchor.x;
    if (text.align == TextAlign::Center) {
        x -= size.x * 0.5f;
    } else if (text.align == TextAlign::Right) {
        x -= size.x;
    }
    // Whole pixels keep the glyphs one texel to one pixel, as SDL_ttf drew them.
    return {std::round(x), std::round(text.anchor.y - size.y * 0.5f)};
}

void UiPainter::draw(const std::vector<UiItem>& items, Vec2 screen, TextRenderer& text) {
    if (items.empty()) {
        return;
    }
    // List order alone decides what covers what, so nothing may be rejected by depth.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a half-opaque item gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    for (const UiItem& item : items) {
        if (item.kind == UiItem::Kind::Rect) {
            drawRect(item.rect, screen);
        } else {
            drawText(item.text, screen, text);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void UiPainter::drawRect(const UiRect& rect, Vec2 screen) {
    Vec2 low = glm::min(rect.min, rect.max);
    Vec2 high = glm::max(rect.min, rect.max);
    // Sorting the corners first keeps both sides non-negative, which std::clamp needs for a valid
    // range. A 40 by 10 rect that asks for a radius of 8 gets 5.
    float radius =
        std::clamp(rect.cornerRadius, 0.0f, std::min(high.x - low.x, high.y - low.y) * 0.5f);
    rectProgram_.use();
    rectProgram_.set("uScreen", screen);
    rectProgram_.set("uBox", Vec4{low - kEdge, high + kEdge});
    rectProgram_.set("uRect", Vec4{low, high});
    rectProgram_.set("uRadius", radius);
    rectProgram_.set("uColor", rect.color);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void UiPainter::drawText(const UiText& text, Vec2 screen, TextRenderer& renderer) {
    const TextTexture* drawn = renderer.texture(text);
    if (drawn == nullptr) {
        return;
    }
    Vec2 size{static_cast<float>(drawn->width), static_cast<float>(drawn->height)};
    Vec2 origin = textOrigin(text, size);
    textProgram_.use();
    textProgram_.set("uScreen", screen);
    textProgram_.set("uBox", Vec4{origin, origin + size});
    // The glyph colours are already in the texture, so the tint is white and adds only the opacity
    // that TextRenderer leaves out.
    textProgram_.set("uColor", Vec4{1.0f, 1.0f, 1.0f, text.color.a});
    textProgram_.set("uText", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, drawn->texture);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

}  // namespace dw
