#include "look/GameSounds.h"

#include <vector>

namespace dw {

namespace {

// Notes of the C major chord the win fanfare climbs.
constexpr float kC5 = 523.25f;
constexpr float kE5 = 659.25f;
constexpr float kG5 = 783.99f;
constexpr float kC6 = 1046.5f;
constexpr float kG6 = 1567.98f;

std::vector<SoundRecipe> recipes() {
    return {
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
    };
}

}  // namespace

void GameSounds::registerIn(SoundLibrary& sounds) {
    for (SoundRecipe& recipe : recipes()) {
        sounds.add(std::move(recipe));
    }
}

}  // namespace dw
