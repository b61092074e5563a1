#pragma once

#include <string>

#include "platform/audio/SoundLibrary.h"

namespace dw {

// The game's sounds, made by our own synthesiser: no sound file is shipped. Behaviours play
// them by name: "pickup", "house", "arrival", "destroy", "win", "lose", "buzz", "click", the
// rising dot ticks "tick0" to "tick11" and the music loop "music".
class GameSounds {
public:
    static constexpr int kTickSteps = 12;

    static void registerIn(SoundLibrary& sounds);
    // The tick for the `step`th dot, held at the highest once the steps run out.
    static std::string tickName(int step);
};

}  // namespace dw
