/*
 * Checks decibels against linear gain and the mixer's 0 to 128 scale: -20 dB is a gain of 0.1, and
 * 12.8 rounds to 13.
 */
#include <gtest/gtest.h>

#include "platform/audio/Decibels.h"

namespace dw {
namespace {

struct LevelCase {
    float decibels;
    float gain;
    int mixerVolume;
};

TEST(Decibels, TurnIntoGainAndMixerVolume) {
    const LevelCase cases[] = {
        {0.0f, 1.0f, 128},      {-6.0206f, 0.5f, 64}, {-20.0f, 0.1f, 13}, {-40.0f, 0.01f, 1},
        {-79.9f, 0.000101f, 0}, {-80.0f, 0.0f, 0},    {-200.0f, 0.0f, 0}, {6.0206f, 2.0f, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The tolerance is relative, with a tiny fixed part for the cases whose gain is 0.
        EXPECT_NEAR(Decibels::toGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f);
        EXPECT_EQ(Decibels::toMixerVolume(c.decibels), c.mixerVolume);
    }
}

}  // namespace
}  // namespace dw
