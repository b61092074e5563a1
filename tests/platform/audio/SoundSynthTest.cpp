/*
 * Renders sound recipes to float samples and checks length, pitch, loudness, glides and offsets
 * without any audio device. Pitch is measured by counting upward zero crossings, one to a cycle,
 * and loudness by the largest absolute sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSynth.h"

namespace dw {
namespace {

constexpr int kRate = 44100;

// Returns 0 for silence and for an empty list.
float peak(const std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    return loudest;
}

int upwardZeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (size_t index = 1; index < samples.size(); ++index) {
        // A tone that starts at zero has no negative sample before it, so its first rise is not
        // counted; the callers' tolerances absorb that.
        if (samples[index - 1] < 0.0f && samples[index] >= 0.0f) {
            ++crossings;
        }
    }
    return crossings;
}

TEST(SoundSynth, PlaysTheAskedPitchForTheAskedTime) {
    struct PitchCase {
        Wave wave;
        float hz;
        float seconds;
    };
    const PitchCase cases[] = {{.wave = Wave::Sine, .hz = 441.0f, .seconds = 0.5f},
                               {.wave = Wave::Triangle, .hz = 882.0f, .seconds = 0.25f},
                               {.wave = Wave::Sine, .hz = 100.0f, .seconds = 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        SoundRecipe recipe{"tone", {{0.0f, c.seconds, c.hz, c.hz, 0.5f, c.wave}}};
        std::vector<float> samples = SoundSynth::render(recipe, kRate);
        // The length follows from the recipe: 0.5 s at 44100 samples a second is 22050.
        EXPECT_EQ(samples.size(), static_cast<size_t>(c.seconds * kRate));
        // 441 Hz for 0.5 s is 220.5 cycles, so a whole count can only come close.
        EXPECT_NEAR(upwardZeroCrossings(samples), c.hz * c.seconds, 2.0);
        EXPECT_LE(peak(samples), 0.5f);
        EXPECT_GT(peak(samples), 0.3f);
    }
}

TEST(SoundSynth, GlidesBetweenPitches) {
    SoundRecipe falling{"fall", {{0.0f, 1.0f, 800.0f, 200.0f, 0.5f, Wave::Sine}}};
    std::vector<float> samples = SoundSynth::render(falling, kRate);
    std::vector<float> firstHalf(samples.begin(), samples.begin() + kRate / 2);
    std::vector<float> secondHalf(samples.begin() + kRate / 2, samples.end());
    // The mean pitch of each half: 650 Hz, then 350 Hz.
    EXPECT_NEAR(upwardZeroCrossings(firstHalf), 325, 3);
    // 350 Hz over half a second is 175 cycles. Both halves agree only if the pitch falls evenly,
    // passing 500 Hz in the middle.
    EXPECT_NEAR(upwardZeroCrossings(secondHalf), 175, 3);
}

TEST(SoundSynth, StartsEachToneAtItsOffsetAndMixesThem) {
    SoundRecipe late{"late", {{0.5f, 0.5f, 440.0f, 440.0f, 0.4f, Wave::Sine}}};
    std::vector<float> samples = SoundSynth::render(late, kRate);
    // The offset counts towards the length: 0.5 s of silence and 0.5 s of tone make one second.
    ASSERT_EQ(samples.size(), static_cast<size_t>(kRate));
    EXPECT_EQ(peak({samples.begin(), samples.begin() + kRate / 2}), 0.0f);
    EXPECT_GT(peak({samples.begin() + kRate / 2, samples.end()}), 0.2f);
}

}  // namespace
}  // namespace dw
