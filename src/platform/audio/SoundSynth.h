#pragma once

#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace dw {

// Renders a recipe to mono samples in -1..1.
class SoundSynth {
public:
    static std::vector<float> render(const SoundRecipe& recipe, int sampleRate);
};

}  // namespace dw
