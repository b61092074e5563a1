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

    void setText(const std::string& value) { text = value; }
    virtual bool rich() const { return false; }
};

// A label whose text may carry <b>, <color=#rrggbb> and <size=N> tags.
class RichLabel : public Label {
public:
    bool rich() const override { return true; }
};

}  // namespace dw
