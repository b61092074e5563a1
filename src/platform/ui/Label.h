#pragma once

#include <string>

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
