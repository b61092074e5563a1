/*
 * Checks the conversion from decibels to linear gain and to the mixer's volume of 0 to 128.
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
    // Gain is 10^(dB/20): -20 dB gives 0.1, and 128 × 0.1 = 12.8 rounds to 13. From -80 dB down
    // both are zero; above 0 dB the gain grows but the volume stops at 128.
    const LevelCase cases[] = {
        {.decibels = 0.0f, .gain = 1.0f, .mixerVolume = 128},
        {.decibels = -6.0206f, .gain = 0.5f, .mixerVolume = 64},
        {.decibels = -20.0f, .gain = 0.1f, .mixerVolume = 13},
        {.decibels = -40.0f, .gain = 0.01f, .mixerVolume = 1},
        {.decibels = -79.9f, .gain = 0.000101f, .mixerVolume = 0},
        {.decibels = -80.0f, .gain = 0.0f, .mixerVolume = 0},
        {.decibels = -200.0f, .gain = 0.0f, .mixerVolume = 0},
        {.decibels = 6.0206f, .gain = 2.0f, .mixerVolume = 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The small absolute term leaves some tolerance where the expected gain is 0.
        EXPECT_NEAR(Decibels::toGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f);
        EXPECT_EQ(Decibels::toMixerVolume(c.decibels), c.mixerVolume);
    }
}

}  // namespace
}  // namespace dw
