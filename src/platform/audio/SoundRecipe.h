#pragma once

#include <string>
#include <vector>

namespace dw {

enum class Wave { Sine, Triangle, Noise };

// One voice of a sound: a tone gliding from one pitch to another under a short attack and a
// decay that reaches silence at its end.
struct Tone {
    float start = 0.0f;  // seconds from the sound's start
    float duration = 0.1f;
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float volume = 0.5f;
    Wave wave = Wave::Sine;
};

struct SoundRecipe {
    std::string name;
    std::vector<Tone> tones;

    // Seconds until the last tone has died away.
    float length() const;
};

}  // namespace dw
