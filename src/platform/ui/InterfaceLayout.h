// Lays out, just before a frame is drawn, what depends on the drawn text and on the other labels.
#pragma once

#include <functional>
#include <string>

#include "platform/math/Math.h"

namespace dw {

class Scene;

// Width and height in screen pixels of a line of text at a pixel height, bold or not.
using TextMeasure = std::function<Vec2(const std::string& text, float pixelHeight, bool bold)>;

class InterfaceLayout {
public:
    // Gives every element whose label lists the texts it may show (`Label::fitTexts`) the width
    // of the widest of them, and nudges the labels over the world that keep apart
    // (`UiElement::keepApart`) sideways, as little as it takes, until no two of them overlap.
    // An empty `measure` guesses widths from the number of characters.
    static void arrange(Scene& scene, const TextMeasure& measure);

    // The guess: a plain width per character of the font, wide enough for capitals and digits.
    static Vec2 estimate(const std::string& text, float pixelHeight, bool bold);

    // Gap kept between two labels that keep apart, in reference pixels.
    static constexpr float kGap = 4.0f;
};

}  // namespace dw
