#include "view/ShowFPS.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/scene/World.h"
#include "platform/ui/Label.h"

namespace dw {

namespace {

constexpr char kPrefix[] = "FPS: ";
constexpr std::size_t kPrefixLength = sizeof(kPrefix) - 1;

// Rates from here on are shown in scientific form: a readout of plain digits stays short
// enough to read at a glance below it.
constexpr float kScientificFrom = 1e7f;

// The shortest text that reads back as `value`: plain digits below kScientificFrom, scientific
// from there; done by hand because the browser build's C++ library has no floating-point
// to_chars. Returns the length; allocates nothing.
std::size_t writeShortest(float value, char* out, std::size_t size) {
    constexpr int kMostDigits = 9;  // always enough for a float to read back exactly
    char scientific[32];
    int digits = 1;
    for (; digits < kMostDigits; ++digits) {
        std::snprintf(scientific, sizeof(scientific), "%.*e", digits - 1, value);
        if (std::strtof(scientific, nullptr) == value) {
            break;
        }
    }
    std::snprintf(scientific, sizeof(scientific), "%.*e", digits - 1, value);
    const char* mark = std::strchr(scientific, 'e');
    const int exponent = mark != nullptr ? std::atoi(mark + 1) : 0;
    char fixed[64];
    std::snprintf(fixed, sizeof(fixed), "%.*f", std::max(0, digits - 1 - exponent), value);
    const char* shortest = std::fabs(value) < kScientificFrom ? fixed : scientific;
    const std::size_t length = std::min(std::strlen(shortest), size);
    std::copy(shortest, shortest + length, out);
    return length;
}

// Writes the readout into `out` and returns its length; no allocation, as it runs every frame.
std::size_t format(float rate, char (&out)[48]) {
    std::copy(kPrefix, kPrefix + kPrefixLength, out);
    return kPrefixLength + writeShortest(rate, out + kPrefixLength, sizeof(out) - kPrefixLength);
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
