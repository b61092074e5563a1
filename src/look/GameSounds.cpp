#include "look/GameSounds.h"

#include <cmath>
#include <string>
#include <vector>

namespace dw {

namespace {

// Notes of the C major chord the win fanfare climbs.
constexpr float kC5 = 523.25f;
constexpr float kE5 = 659.25f;
constexpr float kG5 = 783.99f;
constexpr float kC6 = 1046.5f;
constexpr float kG6 = 1567.98f;

// A quiet music loop: four chords (C, A minor, F, G) of a soft bass and a slow arpeggio. Every
// tone dies away before the loop's end, so the repeat joins without a click.
SoundRecipe musicLoop() {
    constexpr float kChordSeconds = 2.4f;
    constexpr float kNoteSeconds = 0.3f;
    constexpr int kNotesPerChord = 8;
    // Root of each chord an octave down, then the chord's notes for the arpeggio.
    const float chords[4][4] = {{130.81f, 261.63f, 329.63f, 392.0f},
                                {110.0f, 220.0f, 261.63f, 329.63f},
                                {87.31f, 174.61f, 220.0f, 261.63f},
                                {98.0f, 196.0f, 246.94f, 293.66f}};
    // Up and down the chord, the top note an octave higher.
    const int pattern[kNotesPerChord] = {1, 2, 3, 4, 3, 2, 1, 2};
    SoundRecipe music{"music", {}};
    for (int chord = 0; chord < 4; ++chord) {
        const float at = static_cast<float>(chord) * kChordSeconds;
        music.tones.push_back(
            {at, kChordSeconds, chords[chord][0], chords[chord][0], 0.22f, Wave::Sine});
        for (int note = 0; note < kNotesPerChord; ++note) {
            const int step = pattern[note];
            const float hz = step == 4 ? chords[chord][1] * 2.0f : chords[chord][step];
            const float start = at + static_cast<float>(note) * kNoteSeconds;
            music.tones.push_back({start, 0.28f, hz, hz, 0.1f, Wave::Triangle});
        }
    }
    return music;
}

// Dots being laid: a soft tick per dot, each step a little higher so a long trail climbs.
void addTicks(std::vector<SoundRecipe>& sounds) {
    for (int step = 0; step < GameSounds::kTickSteps; ++step) {
        const float hz = 880.0f * std::pow(2.0f, static_cast<float>(step) / 12.0f);
        sounds.push_back({GameSounds::tickName(step), {{0.0f, 0.035f, hz, hz, 0.18f, Wave::Sine}}});
    }
}

std::vector<SoundRecipe> recipes() {
    std::vector<SoundRecipe> sounds = {
        // A stickman joins the crowd: a quick bright upward blip.
        {"pickup",
         {{0.0f, 0.09f, 660.0f, 990.0f, 0.45f, Wave::Sine},
          {0.04f, 0.08f, 990.0f, 1320.0f, 0.25f, Wave::Sine}}},
        // The path ends in its house: a two-note chime.
        {"house",
         {{0.0f, 0.14f, kC6, kC6, 0.35f, Wave::Triangle},
          {0.08f, 0.22f, kG6, kG6, 0.3f, Wave::Triangle}}},
        // Someone walks into a house: a soft round pop.
        {"arrival", {{0.0f, 0.12f, 520.0f, 780.0f, 0.4f, Wave::Sine}}},
        // Two crowds meet: a short thud with a falling body.
        {"destroy",
         {{0.0f, 0.16f, 1.0f, 1.0f, 0.3f, Wave::Noise},
          {0.0f, 0.3f, 320.0f, 70.0f, 0.5f, Wave::Sine}}},
        // Level won: an arpeggio up the chord, its last note held.
        {"win",
         {{0.0f, 0.14f, kC5, kC5, 0.3f, Wave::Triangle},
          {0.1f, 0.14f, kE5, kE5, 0.3f, Wave::Triangle},
          {0.2f, 0.14f, kG5, kG5, 0.3f, Wave::Triangle},
          {0.3f, 0.5f, kC6, kC6, 0.35f, Wave::Triangle}}},
        // Level lost: two tones sinking together.
        {"lose",
         {{0.0f, 0.7f, 440.0f, 220.0f, 0.35f, Wave::Triangle},
          {0.12f, 0.6f, 330.0f, 165.0f, 0.25f, Wave::Sine}}},
        // A trail that missed its house: a low double buzz.
        {"buzz",
         {{0.0f, 0.09f, 150.0f, 140.0f, 0.3f, Wave::Triangle},
          {0.11f, 0.12f, 140.0f, 120.0f, 0.3f, Wave::Triangle}}},
        // A button pressed: a short dry click.
        {"click",
         {{0.0f, 0.025f, 1.0f, 1.0f, 0.2f, Wave::Noise},
          {0.0f, 0.04f, 1400.0f, 900.0f, 0.15f, Wave::Sine}}},
    };
    addTicks(sounds);
    sounds.push_back(musicLoop());
    return sounds;
}

}  // namespace

std::string GameSounds::tickName(int step) {
    return "tick" + std::to_string(step < 0 ? 0 : step >= kTickSteps ? kTickSteps - 1 : step);
}

void GameSounds::registerIn(SoundLibrary& sounds) {
    for (SoundRecipe& recipe : recipes()) {
        sounds.add(std::move(recipe));
    }
}

}  // namespace dw
