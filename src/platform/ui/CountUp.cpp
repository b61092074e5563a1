#include "platform/ui/CountUp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "platform/scene/World.h"
#include "platform/ui/Label.h"

namespace dw {

std::string CountUp::countedText(const std::string& text, float fraction) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if(text.begin(), text.end(), isDigit);
    if (first == text.end() || fraction >= 1.0f) {
        return text;
    }
    const auto last = std::find_if_not(first, text.end(), isDigit);
    // Eighteen digits fit 64 bits; a longer run is shown as it is rather than overflowing.
    if (last - first > 18) {
        return text;
    }
    const std::int64_t final = std::stoll(std::string(first, last));
    const double part = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    const auto shown = static_cast<std::int64_t>(std::llround(static_cast<double>(final) * part));
    std::string counted(text.begin(), first);
    counted += std::to_string(std::min(shown, final));
    counted.append(last, text.end());
    return counted;
}

void CountUp::onCreate() {
    elapsed_ = 0.0f;
    show();
}

void CountUp::update() {
    // The windows that count are shown with the game running, so scaled time advances here.
    elapsed_ += world().deltaTime();
    show();
}

void CountUp::show() {
    Label* label = object().get<Label>();
    if (!label) {
        return;
    }
    if (duration <= 0.0f || elapsed_ >= duration) {
        label->shownText.clear();
        return;
    }
    label->shownText = countedText(label->text, elapsed_ / duration);
}

}  // namespace dw
