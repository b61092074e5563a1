/*
 * Works out a sound's length as the latest end among its tones, or 0 with none.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>

namespace dw {

float SoundRecipe::length() const {
    float end = 0.0f;
    for (const Tone& tone : tones) {
        end = std::max(end, tone.start + tone.duration);
    }
    return end;
}

}  // namespace dw
