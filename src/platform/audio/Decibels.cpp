/*
 * Converts decibels to linear gain and then to a whole mixer volume; -20 dB gives gain 0.1, then
 * 12.8, rounded to 13.
 */
#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {

constexpr int kFullVolume = 128;

}  // namespace

float Decibels::toGain(float decibels) {
    if (decibels <= kSilent) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

int Decibels::toMixerVolume(float decibels) {
    float volume = std::min(toGain(decibels), 1.0f) * static_cast<float>(kFullVolume);
    return static_cast<int>(std::lround(volume));
}

}  // namespace dw
