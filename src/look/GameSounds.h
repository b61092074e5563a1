#pragma once

#include "platform/audio/SoundLibrary.h"

namespace dw {

// The game's sounds, made by our own synthesiser: no sound file is shipped. Behaviours play
// them by name: "pickup", "house", "arrival", "destroy", "win" and "lose".
class GameSounds {
public:
    static void registerIn(SoundLibrary& sounds);
};

}  // namespace dw
