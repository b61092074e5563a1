#include "view/ShowFPS.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/world/World.h"

namespace dw {

namespace {

constexpr char kPrefix[] = "FPS: ";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

// Writes the readout into `out` and returns its length; no allocation, as it runs every frame.
std::size_t format(float rate, char (&out)[48]) {
    std::copy(kPrefix, kPrefix + kPrefixLength, out);
    const auto written = std::to_chars(out + kPrefixLength, out + sizeof(out), rate);
    return static_cast<std::size_t>(written.ptr - out);
}

}  // namespace

std::string ShowFPS::readout(float rate) {
    char text[48];
    return std::string(text, format(rate, text));
}

void ShowFPS::update() {
    deltaTime = deltaTime + (world().deltaTime() - deltaTime) * kSmoothing;
    // While the game is paused the smoothed time shrinks toward 0 and its rate would run off
    // to infinity: the last rate that could be shown stays.
    const float rate = std::ceil(1.0f / deltaTime);
    if (std::isfinite(rate)) {
        lastRate = rate;
        shownOnce = true;
    }
    Label* label = object().get<Label>();
    if (!label || !shownOnce) {
        return;
    }
    char text[48];
    label->text.assign(text, format(lastRate, text));
}

}  // namespace dw
