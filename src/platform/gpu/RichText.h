#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace dw {

// A run of text drawn in one style.
struct TextSpan {
    std::string text;
    bool bold = false;
    int pixelSize = 32;
    Vec4 color{1.0f};

    bool sameStyle(const TextSpan& other) const {
        return bold == other.bold && pixelSize == other.pixelSize && color == other.color;
    }
};

// The label markup of the interface: <b>..</b>, <color=#rrggbb>..</color> (or #rrggbbaa) and
// <size=N>..</size>, nested freely. Anything else in angle brackets stays as written.
class RichText {
public:
    // Splits `text` into styled spans; `base` gives the style outside every tag.
    static std::vector<TextSpan> parse(const std::string& text, const TextSpan& base);
    static std::string plain(const std::string& text);
};

}  // namespace dw
