#pragma once

#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace dw {

// The game's sounds, made by our own synthesiser: no sound file is shipped.
class GameSounds {
public:
    static const std::vector<SoundRecipe>& all();
    // nullptr for a name the game does not have.
    static const SoundRecipe* find(const std::string& name);
};

}  // namespace dw
