#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "look/GameSounds.h"
#include "platform/audio/SoundSynth.h"

namespace dw {
namespace {

constexpr int kRate = 44100;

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
        if (samples[index - 1] < 0.0f && samples[index] >= 0.0f) {
            ++crossings;
        }
    }
    return crossings;
}

SoundLibrary gameSounds() {
    SoundLibrary library;
    GameSounds::registerIn(library);
    return library;
}

TEST(GameSounds, AreShortAudibleAndClickFree) {
    const SoundLibrary library = gameSounds();
    const char* names[] = {"pickup", "house", "arrival", "destroy", "win", "lose"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const SoundRecipe* recipe = library.find(name);
        ASSERT_NE(recipe, nullptr);
        std::vector<float> samples = SoundSynth::render(*recipe, kRate);
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(recipe->length(), 1.0f);
        EXPECT_GT(peak(samples), 0.1f);
        EXPECT_LE(peak(samples), 1.0f);
        // Starting or stopping away from zero would click.
        EXPECT_LT(std::abs(samples.front()), 0.02f);
        EXPECT_LT(std::abs(samples.back()), 0.02f);
    }
    EXPECT_EQ(library.find("no such sound"), nullptr);
    EXPECT_EQ(library.all().size(), std::size(names)) << "every sound is one the game plays";
}

TEST(GameSounds, WinClimbsAndLossFalls) {
    const SoundLibrary library = gameSounds();
    auto pitchOfQuarter = [&](const char* name, int quarter) {
        std::vector<float> samples = SoundSynth::render(*library.find(name), kRate);
        size_t size = samples.size() / 4;
        std::vector<float> part(
            samples.begin() + static_cast<std::ptrdiff_t>(size * quarter),
            samples.begin() + static_cast<std::ptrdiff_t>(size * (quarter + 1)));
        return upwardZeroCrossings(part);
    };
    EXPECT_LT(pitchOfQuarter("win", 0), pitchOfQuarter("win", 3));
    EXPECT_GT(pitchOfQuarter("lose", 0), pitchOfQuarter("lose", 3));
}

}  // namespace
}  // namespace dw
