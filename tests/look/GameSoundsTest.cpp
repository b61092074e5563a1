/*
 * Renders the game's sound recipes to samples and checks what a player would hear: length,
 * loudness, clean ends and the direction of pitch. Each test fills its own SoundLibrary through
 * GameSounds::registerIn, finds recipes by name and passes them to SoundSynth::render. Pitch is
 * judged by counting zero crossings, so the tests compare sounds without knowing the recipes'
 * frequencies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// A plain tone rises through zero once a cycle, so the count is close to pitch times duration. The
// earlier sample must be strictly negative, so a start at exactly 0 is not counted.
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
    std::vector<std::string> names = {"pickup", "house", "arrival", "destroy",
                                      "win",    "lose",  "buzz",    "click"};
    // The tick names come from GameSounds, so the list grows with kTickSteps.
    for (int step = 0; step < GameSounds::kTickSteps; ++step) {
        names.push_back(GameSounds::tickName(step));
    }
    for (const std::string& name : names) {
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
    // The extra one is "music", which has its own test because it is longer than the 1 s limit
    // here. A new sound must be added to the names above or this count fails.
    EXPECT_EQ(library.all().size(), names.size() + 1) << "every sound is one the game plays";
}

TEST(GameSounds, TheMusicIsAQuietLoopThatJoinsWithoutAClick) {
    const SoundLibrary library = gameSounds();
    const SoundRecipe* music = library.find("music");
    ASSERT_NE(music, nullptr);
    const std::vector<float> samples = SoundSynth::render(*music, kRate);
    EXPECT_GT(music->length(), 5.0f) << "long enough not to nag";
    EXPECT_GT(peak(samples), 0.1f);
    EXPECT_LT(peak(samples), 0.6f) << "under the game's own sounds";
    EXPECT_LT(std::abs(samples.front()), 0.02f);
    EXPECT_LT(std::abs(samples.back()), 0.02f);
}

TEST(GameSounds, DotTicksRiseWithTheTrailAndHoldAtTheTop) {
    const SoundLibrary library = gameSounds();
    auto pitch = [&](int step) {
        return upwardZeroCrossings(
            SoundSynth::render(*library.find(GameSounds::tickName(step)), kRate));
    };
    for (int step = 1; step < GameSounds::kTickSteps; ++step) {
        // Equal counts are allowed between neighbours; the check after the loop requires a real
        // rise from first to last.
        EXPECT_GE(pitch(step), pitch(step - 1)) << step;
    }
    EXPECT_GT(pitch(GameSounds::kTickSteps - 1), pitch(0));
    // Steps past the end take the last tick's name, so a long trail still finds a registered
    // sound.
    EXPECT_EQ(GameSounds::tickName(GameSounds::kTickSteps + 5),
              GameSounds::tickName(GameSounds::kTickSteps - 1));
}

TEST(GameSounds, WinClimbsAndLossFalls) {
    const SoundLibrary library = gameSounds();
    // Cuts the sound into four equal parts and counts crossings in one. The parts have the same
    // length, so their counts compare directly as pitch; the division may leave up to three
    // samples unused at the end.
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
