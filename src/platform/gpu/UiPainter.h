#pragma once

#include <vector>

#include "platform/gpu/Gl.h"
#include "platform/gpu/RenderFrame.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/TextRenderer.h"

namespace dw {

// Draws the interface over the 3D view, in list order, in screen pixels from the top left.
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void draw(const std::vector<UiItem>& items, Vec2 screen, TextRenderer& text);

    // Top-left corner of a text box of `size` placed by the text's anchor and alignment.
    static Vec2 textOrigin(const UiText& text, Vec2 size);

private:
    void drawRect(const UiRect& rect, Vec2 screen);
    void drawText(const UiText& text, Vec2 screen, TextRenderer& renderer);

    ShaderProgram rectProgram_;
    ShaderProgram textProgram_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
};

}  // namespace dw
