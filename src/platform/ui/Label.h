#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace dw {

// A line of text on the interface (or over a world object through its UiElement).
class Label : public Component {
public:
    std::string text;
    float fontSize = 32.0f;
    Vec4 color{1.0f};
    std::string align = "center";
    bool bold = false;
    // While not empty, drawn in place of `text` (a value an animation passes through); `text`
    // stays what the label says.
    std::string shownText;
    // While not 1, the text is drawn this many times its size (an animation's pop); `fontSize`
    // stays the label's size, which the layout sizes boxes by.
    float drawnScale = 1.0f;
    // Every text the label may come to show (a count and "FULL", say): the interface layout
    // makes its element as wide as the widest of them and the one shown, plus `fitPadding`
    // reference pixels each side, so the box behind it holds any of them and keeps its size as
    // the text changes. Empty: the element keeps its own size.
    std::vector<std::string> fitTexts;
    float fitPadding = 12.0f;

    void setText(const std::string& value) { text = value; }
    const std::string& drawnText() const { return shownText.empty() ? text : shownText; }
    virtual bool rich() const { return false; }
};

// A label whose text may carry <b>, <color=#rrggbb> and <size=N> tags.
class RichLabel : public Label {
public:
    bool rich() const override { return true; }
};

}  // namespace dw
