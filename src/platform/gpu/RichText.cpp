/*
 * Turns label markup into runs of styled text in one pass from left to right. Text between tags
 * goes out in the style that the tags read so far have left on a stack, while a recognised tag
 * changes the stack and produces no output. Brackets that hold no known tag go back into the text.
 * plain() runs the same scan and keeps only the characters, so it drops exactly the tags that
 * parse() applies.
 */
#include "platform/gpu/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace dw {

namespace {

// Bold is a depth because it carries no value; colours and sizes keep the outer values to return
// to. The three unwind separately, so closing tags need not mirror the opening order.
struct StyleStack {
    int boldDepth = 0;
    std::vector<Vec4> colors;
    std::vector<int> sizes;

    TextSpan style(const TextSpan& base) const {
        TextSpan styled = base;
        styled.text.clear();
        styled.bold = base.bold || boldDepth > 0;
        if (!colors.empty()) {
            styled.color = colors.back();
        }
        if (!sizes.empty()) {
            styled.pixelSize = sizes.back();
        }
        return styled;
    }
};

std::optional<int> number(std::string_view digits, int base) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole view must be consumed: from_chars stops quietly at the first character it can't
    // use, so 12px would otherwise read as 12.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Vec4> hexColor(std::string_view value) {
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) {
        return std::nullopt;
    }
    Vec4 color{1.0f};
    // Seven characters give three channels and leave alpha at 1; nine give four. #ff8000 becomes
    // 1, 128/255 and 0.
    for (size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        auto byte = number(value.substr(1 + channel * 2, 2), 16);
        if (!byte) {
            return std::nullopt;
        }
        color[static_cast<int>(channel)] = static_cast<float>(*byte) / 255.0f;
    }
    return color;
}

// Applies one tag's body (between the brackets) to the stack; false when it is not a tag.
bool applyTag(std::string_view tag, StyleStack& stack) {
    if (tag == "b") {
        ++stack.boldDepth;
        return true;
    }
    if (tag == "/b") {
        stack.boldDepth = std::max(0, stack.boldDepth - 1);
        return true;
    }
    if (tag == "/color") {
        if (!stack.colors.empty()) {
            stack.colors.pop_back();
        }
        return true;
    }
    if (tag == "/size") {
        if (!stack.sizes.empty()) {
            stack.sizes.pop_back();
        }
        return true;
    }
    if (tag.starts_with("color=")) {
        auto color = hexColor(tag.substr(6));
        if (color) {
            stack.colors.push_back(*color);
        }
        return color.has_value();
    }
    if (tag.starts_with("size=")) {
        auto size = number(tag.substr(5), 10);
        // A size of 0 or less falls through to false, so the tag is shown as written.
        if (size && *size > 0) {
            stack.sizes.push_back(*size);
            return true;
        }
    }
    return false;
}

void append(std::vector<TextSpan>& spans, const TextSpan& style, std::string_view text) {
    if (text.empty()) {
        return;
    }
    // A rejected tag rejoins its neighbours here: a<x>b ends up as one span, not three.
    if (!spans.empty() && spans.back().sameStyle(style)) {
        spans.back().text += text;
        return;
    }
    TextSpan span = style;
    span.text = std::string(text);
    spans.push_back(std::move(span));
}

}  // namespace

std::vector<TextSpan> RichText::parse(const std::string& text, const TextSpan& base) {
    std::vector<TextSpan> spans;
    StyleStack stack;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t open = rest.find('<');
        size_t close = open == std::string_view::npos ? open : rest.find('>', open);
        if (close == std::string_view::npos) {
            append(spans, stack.style(base), rest);
            break;
        }
        // The text before the tag has to go out before applyTag changes the style.
        append(spans, stack.style(base), rest.substr(0, open));
        std::string_view tag = rest.substr(open + 1, close - open - 1);
        if (!applyTag(tag, stack)) {
            append(spans, stack.style(base), rest.substr(open, close - open + 1));
        }
        rest.remove_prefix(close + 1);
    }
    return spans;
}

std::string RichText::plain(const std::string& text) {
    std::string joined;
    for (const TextSpan& span : parse(text, TextSpan{})) {
        joined += span.text;
    }
    return joined;
}

}  // namespace dw
